#pragma once

class CustomKeybindings;

// How the program reaches the GSettings module: one C entry point, so that nothing else of the
// module's needs to be found by name.
namespace GSettingsModule {

inline constexpr char kEntry[] = "kestova_custom_keybindings";
using Create = CustomKeybindings* (*)();

}  // namespace GSettingsModule
