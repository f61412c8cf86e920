/*
 * Feeds bytes through a derived class's block cipher in ECB, CBC or CFB mode. Encrypt and Decrypt
 * go to Run, which copies a buffer or string into work_, transforms it there and copies it out, or
 * hands over to RunFile, which works through a file in pieces of up to 4096 bytes. Prepare comes
 * before the data and sets up the key schedule and the IV register, unless the call continues an
 * earlier one. In CBC and CFB the register carries the chain from block to block and from call to
 * call.
 */
#include "cipher/Crypto.h"

#include "platform/SecureMemory.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Takes the reason from errno, so call it right after the system call that failed, before anything
// else can change it.
std::string FileErrorText(const char* what, const std::string& path) {
    return std::string(what) + " \"" + path + "\": " + std::system_category().message(errno);
}

// An open file of the file source; Close() reports the error of closing it.
class TFileHandle {
public:
    TFileHandle(const std::string& path, int flags)
        : path_(path), fd_(::open(path.c_str(), flags | O_CLOEXEC, 0666)) {
        if (!fd_) throw ECipherFileError(FileErrorText("Cannot open", path));
    }

    // Reads until size bytes or the end of the file; returns the number of bytes read.
    std::size_t ReadFull(std::uint8_t* data, std::size_t size) {
        // One read may return less than asked for before the file ends, so it is repeated. RunFile
        // relies on this: it takes a short count as the end of the file.
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(fd_.Get(), data + done, size - done);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                throw ECipherFileError(FileErrorText("Cannot read", path_));
            }
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    void WriteAll(const std::uint8_t* data, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd_.Get(), data + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw ECipherFileError(FileErrorText("Cannot write", path_));
            done += static_cast<std::size_t>(n);
        }
    }

    void Close() {
        // Release comes first so that the handle gives up the descriptor and does not close it
        // again on destruction, even when this throws.
        if (::close(fd_.Release()) != 0)
            throw ECipherFileError(FileErrorText("Cannot close", path_));
    }

private:
    std::string path_;
    UniqueFd fd_;
};

} // namespace

TCrypto::TCrypto(std::uint8_t blockSize) : blockSize_(blockSize) {
    // A size of zero would divide by zero in PadToBlock and keep the mode loops from advancing;
    // one above 64 would overrun block_ and ivRegister_.
    if (blockSize == 0 || blockSize > MaxBlockSize)
        throw std::invalid_argument("TCrypto: unsupported block size");
}

TCrypto::~TCrypto() {
    SecureZero(key_.data(), key_.size());
}

void TCrypto::SetKey(std::string key) {
    // Wipe the old text before the assignment may release its storage, and the parameter's copy
    // before it goes.
    SecureZero(key_.data(), key_.size());
    key_ = key;
    SecureZero(key.data(), key.size());
}

void TCrypto::ClearKey() {
    SecureZero(key_.data(), key_.size());
    key_.clear();
}

void TCrypto::Encrypt(bool Continue) {
    Run(TDirection::Forward, Continue);
}

void TCrypto::Decrypt(bool Continue) {
    if (inputType_ == SourceString) return;
    Run(TDirection::Backward, Continue);
}

void TCrypto::GenerateIV() {
    std::random_device device;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{device(), device(), static_cast<unsigned>(ticks),
                       static_cast<unsigned>(static_cast<std::uint64_t>(ticks) >> 32)};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> printable(33, 125);
    std::string iv(blockSize_, '\0');
    for (char& c : iv)
        c = static_cast<char>(printable(generator));
    ivector_ = std::move(iv);
}

void TCrypto::LoadIV() {
    // The generated vector stays in ivector_, where the caller can fetch it with IVector;
    // decrypting needs the same one.
    if (ivector_.empty()) GenerateIV();
    // Clearing first gives a short vector its zeros: 5 characters with 8-byte blocks leave three
    // zero bytes. A longer vector is cut at the block size.
    ivRegister_.fill(0);
    std::memcpy(ivRegister_.data(), ivector_.data(),
                std::min<std::size_t>(blockSize_, ivector_.size()));
}

void TCrypto::Run(TDirection direction, bool Continue) {
    if (inputType_ == SourceFile) {
        RunFile(direction, Continue);
        return;
    }
    const std::size_t length = ExpectedInputLength();
    if (length > MaxInputLength)
        throw std::length_error("TCrypto: more than 4096 input bytes in one call");
    const std::uint8_t* input = inputType_ == SourceString
                                    ? reinterpret_cast<const std::uint8_t*>(inputString_.data())
                                    : InputBuffer;
    if (length > 0 && (input == nullptr || OutputBuffer == nullptr))
        throw std::invalid_argument("TCrypto: input or output buffer not set");
    // The length and pointer checks stand before this call, so that a refused input leaves the key
    // schedule and the register as they were.
    Prepare(Continue);
    inputLength_ = static_cast<std::uint16_t>(length);
    if (length == 0) return;
    std::memcpy(work_.data(), input, length);
    RunBuffer(direction);
    // inputLength_ may have grown: 13 bytes in ECB with 8-byte blocks come out as 16. It stays at
    // 16, so a caller sets the length again before the next byte-array call.
    std::memcpy(OutputBuffer, work_.data(), inputLength_);
}

std::size_t TCrypto::ExpectedInputLength() const {
    return inputType_ == SourceString ? inputString_.size() : inputLength_;
}

void TCrypto::Prepare(bool Continue) {
    if (Continue) return;
    InitKey();
    // ECB does not use the register, so in that mode no vector is loaded or generated.
    if (cipherMode_ != ECBMode) LoadIV();
}

void TCrypto::RunFile(TDirection direction, bool Continue) {
    TFileHandle input(inputFilePath_, O_RDONLY);
    TFileHandle output(outputFilePath_, O_WRONLY | O_CREAT | O_TRUNC);
    Prepare(Continue);
    for (;;) {
        // A file of exactly 4096 bytes takes a second read that returns 0, for which the modes do
        // nothing. With 8-byte blocks a full piece is 512 whole blocks, so padding can arise in
        // the last piece alone.
        const std::size_t read = input.ReadFull(work_.data(), MaxInputLength);
        inputLength_ = static_cast<std::uint16_t>(read);
        RunBuffer(direction);
        output.WriteAll(work_.data(), inputLength_);
        if (read < MaxInputLength) break;
    }
    output.Close();
    input.Close();
}

void TCrypto::RunBuffer(TDirection direction) {
    if (direction == TDirection::Forward)
        EncryptBuffer();
    else
        DecryptBuffer();
}

void TCrypto::EncryptBuffer() {
    switch (cipherMode_) {
    case ECBMode:
        PadToBlock();
        EcbForward();
        break;
    case CBCMode:
        PadToBlock();
        CbcForward();
        break;
    case CFBMode:
        Cfb(TDirection::Forward);
        break;
    }
}

void TCrypto::DecryptBuffer() {
    switch (cipherMode_) {
    case ECBMode:
        PadToBlock();
        EcbBackward();
        break;
    case CBCMode:
        PadToBlock();
        CbcBackward();
        break;
    case CFBMode:
        Cfb(TDirection::Backward);
        break;
    }
}

void TCrypto::PadToBlock() {
    const std::size_t rest = inputLength_ % blockSize_;
    if (rest == 0) return;
    // With 8-byte blocks, 13 bytes leave a rest of 5 and get 3 zeros. The length before padding is
    // not recorded, so decrypting returns the zeros as data.
    const std::size_t pad = blockSize_ - rest;
    std::memset(work_.data() + inputLength_, 0, pad);
    inputLength_ = static_cast<std::uint16_t>(inputLength_ + pad);
}

void TCrypto::EcbForward() {
    for (std::size_t at = 0; at < inputLength_; at += blockSize_) {
        std::memcpy(block_.data(), work_.data() + at, blockSize_);
        EncipherBlock();
        std::memcpy(work_.data() + at, block_.data(), blockSize_);
    }
}

void TCrypto::EcbBackward() {
    for (std::size_t at = 0; at < inputLength_; at += blockSize_) {
        std::memcpy(block_.data(), work_.data() + at, blockSize_);
        DecipherBlock();
        std::memcpy(work_.data() + at, block_.data(), blockSize_);
    }
}

void TCrypto::CbcForward() {
    for (std::size_t at = 0; at < inputLength_; at += blockSize_) {
        for (std::size_t k = 0; k < blockSize_; ++k)
            block_[k] = work_[at + k] ^ ivRegister_[k];
        EncipherBlock();
        // The cipher block just made is mixed into the next plain block, so the blocks must be
        // taken in order.
        std::memcpy(ivRegister_.data(), block_.data(), blockSize_);
        std::memcpy(work_.data() + at, block_.data(), blockSize_);
    }
}

void TCrypto::CbcBackward() {
    for (std::size_t at = 0; at < inputLength_; at += blockSize_) {
        std::memcpy(block_.data(), work_.data() + at, blockSize_);
        DecipherBlock();
        for (std::size_t k = 0; k < blockSize_; ++k)
            block_[k] ^= ivRegister_[k];
        // The cipher block is still in the work buffer: it chains into the next block.
        std::memcpy(ivRegister_.data(), work_.data() + at, blockSize_);
        std::memcpy(work_.data() + at, block_.data(), blockSize_);
    }
}

void TCrypto::Cfb(TDirection direction) {
    std::array<std::uint8_t, MaxBlockSize> cipherBytes{};
    for (std::size_t at = 0; at < inputLength_; at += blockSize_) {
        const std::size_t chunk = std::min<std::size_t>(blockSize_, inputLength_ - at);
        std::memcpy(block_.data(), ivRegister_.data(), blockSize_);
        // CFB runs the cipher forward in both directions: it turns the register into a key stream,
        // and XOR with the same stream encrypts and restores. DecipherBlock is not used.
        EncipherBlock();
        for (std::size_t k = 0; k < chunk; ++k) {
            const std::uint8_t in = work_[at + k];
            const std::uint8_t out = in ^ block_[k];
            work_[at + k] = out;
            // The register must take cipher bytes in both directions, which are the result when
            // encrypting and the input when decrypting. They are kept aside because work_ is
            // overwritten in place.
            cipherBytes[k] = direction == TDirection::Forward ? out : in;
        }
        // A full chunk replaces the register; a short one shifts its cipher bytes in from the
        // right.
        std::memmove(ivRegister_.data(), ivRegister_.data() + chunk, blockSize_ - chunk);
        // With 8-byte blocks and a last chunk of 2, register bytes 2 to 7 have moved to the front
        // and the two cipher bytes land at 6 and 7.
        std::memcpy(ivRegister_.data() + blockSize_ - chunk, cipherBytes.data(), chunk);
    }
}
