#pragma once

#include "platform/FocusReturn.h"

// Focus that stays wherever the desktop puts it: off X11, where no program may activate
// another's window, and in tests that run without a window manager.
class NullFocusReturn : public FocusReturn {
public:
    void Remember() override {}
    void Restore() override {}
};
