#pragma once

// What the end-to-end tests of zyk share: a folder of their own per test,
// zyk run in it, and ways to compare what comes out.
#include "MiniJson.h"
#include "ZykRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zyk_test {

namespace fs = std::filesystem;

// Bytes that do not compress.
inline std::string RandomText(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

// Every file and folder below root, as relative paths.
inline std::set<std::string> TreeOf(const fs::path& root) {
    std::set<std::string> items;
    for (const auto& item : fs::recursive_directory_iterator(root))
        items.insert(fs::relative(item.path(), root).string() + (item.is_directory() ? "/" : ""));
    return items;
}

// The same files and folders with the same bytes.
inline void ExpectSameTree(const fs::path& expected, const fs::path& actual) {
    ASSERT_TRUE(fs::is_directory(actual)) << actual;
    EXPECT_EQ(TreeOf(expected), TreeOf(actual));
    for (const std::string& item : TreeOf(expected)) {
        if (item.ends_with('/')) continue;
        EXPECT_TRUE(ReadFile(expected / item) == ReadFile(actual / item)) << item;
    }
}

inline std::set<std::string> EntryNames(const JsonValue& listing) {
    std::set<std::string> names;
    for (const JsonValue& entry : listing["entries"].items)
        names.insert(entry["name"].text);
    return names;
}

class ZykFolderTest : public testing::Test {
protected:
    ZykResult Zyk(std::vector<std::string> args) { return RunZyk(std::move(args), dir_ / ""); }
    // zyk with standard input from a file of the test's folder.
    ZykResult ZykFrom(const std::string& input, std::vector<std::string> args) {
        return RunZyk(std::move(args), dir_ / "", input);
    }

    // zyk list --json with the options given, read back; fails the test when
    // it is not well-formed.
    JsonValue Listing(const std::string& archive, std::vector<std::string> options = {}) {
        std::vector<std::string> args = {"list", archive, "--json"};
        args.insert(args.end(), options.begin(), options.end());
        const ZykResult r = Zyk(args);
        EXPECT_EQ(r.code, 0) << r.err;
        std::optional<JsonValue> json = MiniJsonParser(r.out).Document();
        EXPECT_TRUE(json.has_value()) << "not JSON:\n" << r.out;
        return json.value_or(JsonValue{});
    }

    TScratchFolder dir_;
};

} // namespace zyk_test
