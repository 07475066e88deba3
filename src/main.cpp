#include "app/Kestova.h"

int main(int argc, char** argv) {
    CKestovaApp app(argc, argv);
    app.InitInstance();
    return app.ExitInstance();
}
