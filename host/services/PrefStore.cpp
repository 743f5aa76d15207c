/*
 * Gives typed get, set and delete calls on top of a handful of storage primitives, and keeps a
 * map-backed implementation of those primitives for tests. Getters go through read() and fall back
 * to the caller's default when the key is absent or holds another type. Setters and deletes touch
 * storage first and call notify() only if it reports success, so listeners don't hear of a write
 * that failed. Values reach listeners and entries() as text, with floats formatted by the same
 * helper in both.
 */
#include "host/services/PrefStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

// The shortest text that reads back as the same float.
std::string floatText(float value) {
    char buffer[32];
#ifdef __EMSCRIPTEN__
    // Emscripten's libc++ has no floating-point to_chars; as it does: the fewest
    // significant digits that read back, written plainly unless the exponent
    // form is shorter.
    int digits = 1;
    // Nine significant digits are enough for any float to read back, so the loop tests one to
    // eight and otherwise ends at nine untested.
    for (; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, double(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, double(value));
    std::string scientific = buffer;
    int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    // Decimals needed for the same digits: 0.25 gives "2.5e-01", so 2 - 1 + 1 = 2 decimals and
    // "0.25", which is shorter and wins.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, digits - 1 - exponent), double(value));
    std::string plain = buffer;
    return plain.size() <= scientific.size() ? plain : scientific;
#else
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
#endif
}

}  // namespace

std::vector<PrefStore::Entry> PrefStore::entries() {
    std::vector<Entry> out;
    for (auto& key : keys()) {
        auto value = read(key);
        if (!value) continue;
        if (auto* i = std::get_if<int>(&*value))
            out.push_back({key, "int", std::to_string(*i)});
        else if (auto* f = std::get_if<float>(&*value))
            out.push_back({key, "float", floatText(*f)});
        else
            out.push_back({key, "string", std::get<std::string>(*value)});
    }
    return out;
}

int PrefStore::getInt(std::string_view key, int def) {
    auto value = read(key);
    // No conversion between types: a key holding the float 3 gives getInt's default, not 3.
    auto* stored = value ? std::get_if<int>(&*value) : nullptr;
    return stored ? *stored : def;
}

float PrefStore::getFloat(std::string_view key, float def) {
    auto value = read(key);
    auto* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored ? *stored : def;
}

std::string PrefStore::getString(std::string_view key, std::string def) {
    auto value = read(key);
    auto* stored = value ? std::get_if<std::string>(&*value) : nullptr;
    return stored ? std::move(*stored) : def;
}

void PrefStore::setInt(std::string_view key, int value) {
    if (write(key, Value(value))) notify(key, "int", std::to_string(value));
}

void PrefStore::setFloat(std::string_view key, float value) {
    if (write(key, Value(value))) notify(key, "float", floatText(value));
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    if (write(key, Value(std::string(value)))) notify(key, "string", std::string(value));
}

// True for a value of any type, so a getter may still return its default.
bool PrefStore::hasKey(std::string_view key) { return read(key).has_value(); }

void PrefStore::deleteKey(std::string_view key) {
    if (erase(key)) notify(key, "delete", "");
}

void PrefStore::deleteAll() {
    // Listed before erasing, since afterwards there is nothing left to name to the listeners.
    auto stored = keys();
    if (!eraseAll()) return;
    for (auto& key : stored) notify(key, "delete", "");
}

int PrefStore::addWriteListener(WriteListener listener) {
    listeners_.push_back({nextListenerId_, std::move(listener)});
    // Returns the id just stored, then advances, so a removed listener's id is not handed out
    // again.
    return nextListenerId_++;
}

void PrefStore::removeWriteListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void PrefStore::notify(std::string_view key, const char* type, const std::string& valueText) {
    std::string keyText(key);
    auto snapshot = listeners_;  // a listener may add or remove listeners
    for (auto& l : snapshot) l.callback(keyText, type, valueText);
}

// --- MemoryPrefStore ---

std::optional<PrefStore::Value> MemoryPrefStore::read(std::string_view key) {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrefStore::write(std::string_view key, const Value& value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    return true;
}

bool MemoryPrefStore::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryPrefStore::eraseAll() {
    values_.clear();
    return true;
}

std::vector<std::string> MemoryPrefStore::keys() {
    std::vector<std::string> out;
    // The map iterates in key order, which entries() and deleteAll() pass on.
    for (auto& [key, value] : values_) out.push_back(key);
    return out;
}

}  // namespace host
