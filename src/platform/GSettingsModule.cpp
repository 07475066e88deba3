// The GSettings module's one entry point, which OnDemandCustomKeybindings finds by this name.
#include "platform/GioCustomKeybindings.h"

extern "C" Q_DECL_EXPORT CustomKeybindings* kestova_custom_keybindings() {
    return new GioCustomKeybindings;
}
