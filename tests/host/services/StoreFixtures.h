#pragma once
// Small helpers for the preference store tests: a fresh temporary folder, the
// lines a Log wrote, whole-file reads and writes, and the SQLite store's file
// and numbered keys.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Log.h"

namespace prefs_test {

struct TempDir {
    std::string path;
    TempDir() {
        char pattern[] = "/tmp/pp-prefs-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

struct LogLines {
    std::vector<std::pair<host::LogLevel, std::string>> lines;
    // Keep the LogLines alive while the log is written to.
    explicit LogLines(host::Log& log) {
        log.addSink([this](host::LogLevel level, const std::string& text) { lines.emplace_back(level, text); });
    }
    std::vector<std::string> at(host::LogLevel level) const {
        std::vector<std::string> out;
        for (auto& [l, text] : lines)
            if (l == level) out.push_back(text);
        return out;
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The SQLite store's file in the data folder `dir`, and the keys the tests write.
inline std::string fileIn(const TempDir& dir) { return dir.path + "/prefs.sqlite3"; }
inline std::string keyOf(int i) { return "key-" + std::to_string(i); }

}  // namespace prefs_test
