/*
 * Reads and writes GNOME's custom shortcuts, which are kept in two places: a list of object paths
 * under one schema, and a name, command and binding stored at each path under a second one. Every
 * public method checks for both schemas first, and without them returns false or an empty result.
 * The list and the entries are written separately, so adding a shortcut takes both Write and
 * SetPaths, and removing one takes both Reset and SetPaths.
 */
#include "platform/GioCustomKeybindings.h"

#include <gio/gio.h>

#include <vector>

namespace {

constexpr char kListSchema[] = "org.gnome.settings-daemon.plugins.media-keys";
constexpr char kEntrySchema[] = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr char kListKey[] = "custom-keybindings";

// Must come before any g_settings_new call, because GIO aborts the process when a schema is not
// installed. The source itself is null when the system has no schemas at all; TRUE also searches
// the parent sources.
bool HasSchema(const char* id) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return false;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, id, TRUE);
    if (!schema)
        return false;
    g_settings_schema_unref(schema);
    return true;
}

// A GSettings object that unrefs itself.
struct Settings {
    explicit Settings(GSettings* settings) : object(settings) {}
    ~Settings() {
        if (object)
            g_object_unref(object);
    }
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    GSettings* object;
};

QString StringOf(GSettings* settings, const char* key) {
    gchar* value = g_settings_get_string(settings, key);
    const QString text = QString::fromUtf8(value);
    g_free(value);
    return text;
}

}  // namespace

bool GioCustomKeybindings::Available() const {
    return HasSchema(kListSchema) && HasSchema(kEntrySchema);
}

QStringList GioCustomKeybindings::Paths() const {
    if (!Available())
        return {};
    Settings list(g_settings_new(kListSchema));
    gchar** paths = g_settings_get_strv(list.object, kListKey);
    QStringList result;
    for (gchar** path = paths; *path; ++path)
        result << QString::fromUtf8(*path);
    g_strfreev(paths);
    return result;
}

bool GioCustomKeybindings::SetPaths(const QStringList& paths) {
    if (!Available())
        return false;
    // The UTF-8 copies own the bytes that values points into, so texts is filled completely first
    // and has to outlive the set call.
    std::vector<QByteArray> texts;
    for (const QString& path : paths)
        texts.push_back(path.toUtf8());
    std::vector<const gchar*> values;
    for (const QByteArray& text : texts)
        values.push_back(text.constData());
    // GLib finds the end of the array by this null; for an empty list it is the sole element,
    // which stores an empty list.
    values.push_back(nullptr);
    Settings list(g_settings_new(kListSchema));
    const bool done = g_settings_set_strv(list.object, kListKey, values.data());
    g_settings_sync();
    return done;
}

std::optional<CustomKeybindings::Entry> GioCustomKeybindings::Read(const QString& path) const {
    if (!Available())
        return std::nullopt;
    Settings entry(g_settings_new_with_path(kEntrySchema, path.toUtf8().constData()));
    return Entry{StringOf(entry.object, "name"), StringOf(entry.object, "command"),
                 StringOf(entry.object, "binding")};
}

bool GioCustomKeybindings::Write(const QString& path, const Entry& entry) {
    if (!Available())
        return false;
    Settings settings(g_settings_new_with_path(kEntrySchema, path.toUtf8().constData()));
    // Stops at the first key that cannot be written; keys set before it keep their new values, so
    // false can leave a partly changed entry.
    const bool done =
        g_settings_set_string(settings.object, "name", entry.name.toUtf8().constData()) &&
        g_settings_set_string(settings.object, "command", entry.command.toUtf8().constData()) &&
        g_settings_set_string(settings.object, "binding", entry.binding.toUtf8().constData());
    // Setting a key only queues the write, so this waits until the backend has it.
    g_settings_sync();
    return done;
}

bool GioCustomKeybindings::Reset(const QString& path) {
    if (!Available())
        return false;
    Settings settings(g_settings_new_with_path(kEntrySchema, path.toUtf8().constData()));
    for (const char* key : {"name", "command", "binding"})
        g_settings_reset(settings.object, key);
    g_settings_sync();
    return true;
}
