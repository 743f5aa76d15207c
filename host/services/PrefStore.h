#pragma once
// The preference store: int, float and string values by key, kept across
// launches. Values are typed: reading a key stored with another type gives the
// default. Every write is durable once the call returns, so save() has nothing
// left to do. Write listeners hear every write that was stored (the app records
// them in its trace).
//
// The public functions are not virtual; implementations supply the small
// storage interface below, so listeners are told the same way for all of them.
// Used from the main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/core/Engine.h"

namespace host {

class PrefStore {
public:
    // `type` is "int", "float", "string" or "delete"; `valueText` is the
    // stored value as text ("" for a delete).
    using WriteListener = std::function<void(const std::string& key, const char* type, const std::string& valueText)>;

    PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    virtual ~PrefStore() = default;

    int getInt(std::string_view key, int def = 0);
    float getFloat(std::string_view key, float def = 0);
    std::string getString(std::string_view key, std::string def = "");
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key);
    void deleteKey(std::string_view key);
    // Listeners hear one "delete" for each key that was stored, in key order.
    void deleteAll();
    void save() {}
    // A natural pause (a scene load, focus lost, the end of a run): the store
    // may tidy its files (fold its write-ahead log into the main file). Never
    // needed for durability.
    void checkpoint() { tidy(); }

    // Every stored value in key order: its type ("int", "float", "string") and
    // its value as text, as write listeners hear it.
    struct Entry {
        std::string key;
        const char* type;
        std::string valueText;
    };
    std::vector<Entry> entries();

    // Returns an id for removeWriteListener. A listener may add or remove
    // listeners; the change applies from the next write.
    int addWriteListener(WriteListener listener);
    void removeWriteListener(int id);

protected:
    using Value = std::variant<int, float, std::string>;

    // The storage. A write returns false when nothing was stored (the
    // implementation has already logged why); listeners then hear nothing.
    virtual std::optional<Value> read(std::string_view key) = 0;
    virtual bool write(std::string_view key, const Value& value) = 0;
    virtual bool erase(std::string_view key) = 0;
    virtual bool eraseAll() = 0;
    virtual std::vector<std::string> keys() = 0;
    virtual void tidy() {}

private:
    void notify(std::string_view key, const char* type, const std::string& valueText);

    struct Listener {
        int id;
        WriteListener callback;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

// The store scripts use. The app and the test harness register one with
// engine().provide<PrefStore>(&store) (the type argument matters: services are
// looked up by the exact type they were provided as).
inline PrefStore& prefs() { return *host::engine().service<PrefStore>(); }

// The test double: the same behaviour, kept in memory.
class MemoryPrefStore : public PrefStore {
protected:
    std::optional<Value> read(std::string_view key) override;
    bool write(std::string_view key, const Value& value) override;
    bool erase(std::string_view key) override;
    bool eraseAll() override;
    std::vector<std::string> keys() override;

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace host
