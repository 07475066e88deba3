#include "platform/GSettingsModule.h"

#include "platform/GioCustomKeybindings.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT CustomKeybindings* kestova_custom_keybindings() {
    static_assert(std::is_same_v<decltype(&kestova_custom_keybindings), GSettingsModule::Create>);
    return new GioCustomKeybindings;
}
