#include "platform/SealedTempFile.h"

#include "EnvironmentGuard.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sys/stat.h>

namespace {

const std::string kMarker = "plain marker of the inner archive";

// The bytes as the disk holds them, read past the cipher by the file's name.
std::string RawBytes(const TSealedTempFile& file) {
    std::ifstream in(file.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
    return bytes;
}

// Writes at offsets on either side of the cipher's 64-byte blocks, in sizes
// below, at and above the stream's buffer, read back by another stream.
TEST(SealedTempFile, ReadsBackWhatWasWrittenAtAnyOffset) {
    const TSealedTempFile file;
    const std::vector<std::uint8_t> model = Pattern(300000);
    const std::vector<std::pair<std::int64_t, std::size_t>> writes = {
        {0, 300000}, {1, 1},       {63, 2},         {64, 64},
        {65, 130},   {100, 70000}, {150001, 65536}, {299999, 1}};
    for (const auto& [offset, size] : writes) {
        const std::unique_ptr<TFileStream> out = file.Open();
        out->Seek(offset);
        out->WriteBuffer(model.data() + offset, size);
        out->Flush();
        const std::unique_ptr<TFileStream> in = file.Open();
        std::vector<std::uint8_t> back(model.size());
        in->ReadBuffer(back.data(), back.size());
        ASSERT_EQ(back, model) << offset << " " << size;
        // Read from within a block, in small and large pieces.
        std::vector<std::uint8_t> part(size);
        in->Seek(offset);
        in->ReadBuffer(part.data(), size);
        EXPECT_TRUE(std::equal(part.begin(), part.end(), model.begin() + offset));
    }
}

// Also where the temporary folder's file system has no unnamed files (/proc
// here): the file is then in memory.
TEST(SealedTempFile, TheDiskNeverHoldsThePlainBytesNorAName) {
    const TTestFolder folder;
    for (const std::string& tmp : {folder.Path().string(), std::string("/proc")}) {
        const TEnvironmentGuard tmpdir("TMPDIR", tmp.c_str());
        const TSealedTempFile file;
        std::string plain;
        for (int k = 0; k < 2000; ++k)
            plain += kMarker;
        {
            const std::unique_ptr<TFileStream> out = file.Open();
            out->WriteBuffer(plain.data(), plain.size());
            out->Seek(5); // rewritten in place, off the block boundary
            out->WriteBuffer(kMarker.data(), kMarker.size());
            plain.replace(5, kMarker.size(), kMarker);
        }
        const std::string raw = RawBytes(file);
        EXPECT_EQ(raw.size(), plain.size()) << tmp;
        EXPECT_EQ(raw.find(kMarker), std::string::npos) << tmp;
        std::string back(plain.size(), '\0');
        file.Open()->ReadBuffer(back.data(), back.size());
        EXPECT_TRUE(back == plain) << tmp;
        struct stat st {};
        ASSERT_EQ(::stat(file.Path().c_str(), &st), 0);
        EXPECT_EQ(st.st_nlink, 0u) << tmp;
        // Another file has a key of its own.
        const TSealedTempFile other;
        other.Open()->WriteBuffer(plain.data(), plain.size());
        EXPECT_NE(RawBytes(other), raw);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(SealedTempFile, ReplaceKeepsTheNameAndTakesTheOthersBytes) {
    TSealedTempFile file;
    file.Open()->WriteBuffer("old", 3);
    TSealedTempFile copy;
    copy.Open()->WriteBuffer("the copy", 8);
    const std::string name = file.Path();
    file.Replace(std::move(copy));
    EXPECT_EQ(file.Path(), name);
    const std::unique_ptr<TFileStream> in = file.Open();
    char back[8] = {};
    in->ReadBuffer(back, sizeof back);
    EXPECT_EQ(std::string(back, sizeof back), "the copy");
}

} // namespace
