#pragma once

#include "platform/Exceptions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

// Where Encrypt and Decrypt take their input from.
enum TSourceType : std::uint8_t { SourceFile, SourceByteArray, SourceString };

// Mode of operation over the block cipher.
enum TCipherMode : std::uint8_t { ECBMode, CBCMode, CFBMode };

// An input or output file of the file source could not be opened, read, written or closed.
class ECipherFileError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// Abstract block-cipher component: holds the key, the initialisation vector, the mode and the
// description of the input, and runs ECB, CBC and CFB over a work buffer. A derived class supplies
// the block cipher (EncipherBlock, DecipherBlock, InitKey) and its block size.
//
// Limits of one Encrypt or Decrypt call on a byte array or a string:
// - InputLength 0 (or an empty InputString) processes nothing and writes nothing; the preparation
//   of a call with Continue = false (key schedule, IV register) still takes place.
// - More than MaxInputLength bytes throw std::length_error before anything changes.
// - A null InputBuffer or OutputBuffer with bytes to process throws std::invalid_argument.
//
// The key text is overwritten with zeros whenever it changes and when the component is destroyed.
// One thread at a time.
class TCrypto {
public:
    static constexpr std::size_t MaxInputLength = 4096;
    static constexpr std::size_t MaxBlockSize = 64;

    virtual ~TCrypto();
    TCrypto(const TCrypto&) = delete;
    TCrypto& operator=(const TCrypto&) = delete;

    // Write-only: the key's bytes, in order, are the cipher key.
    void SetKey(std::string key);

    // The first BlockSize characters are the IV bytes (a shorter vector is padded with zeros).
    const std::string& IVector() const { return ivector_; }
    void SetIVector(std::string iv) { ivector_ = std::move(iv); }

    TSourceType InputType() const { return inputType_; }
    void SetInputType(TSourceType type) { inputType_ = type; }

    TCipherMode CipherMode() const { return cipherMode_; }
    void SetCipherMode(TCipherMode mode) { cipherMode_ = mode; }

    const std::string& InputFilePath() const { return inputFilePath_; }
    void SetInputFilePath(std::string path) { inputFilePath_ = std::move(path); }

    const std::string& OutputFilePath() const { return outputFilePath_; }
    void SetOutputFilePath(std::string path) { outputFilePath_ = std::move(path); }

    const std::string& InputString() const { return inputString_; }
    void SetInputString(std::string text) { inputString_ = std::move(text); }

    // Bytes to process; ECB and CBC raise it to the padded length.
    std::uint16_t InputLength() const { return inputLength_; }
    void SetInputLength(std::uint16_t length) { inputLength_ = length; }

    std::uint8_t BlockSize() const { return blockSize_; }

    // Source of SourceByteArray and destination of SourceByteArray and SourceString; the caller
    // owns both. In ECB and CBC the output needs room for the input rounded up to a whole block.
    const std::uint8_t* InputBuffer = nullptr;
    std::uint8_t* OutputBuffer = nullptr;

    // Process the input described by InputType. Continue = false runs InitKey first and, in CBC
    // and CFB, reloads the IV register from IVector; Continue = true carries both on from the
    // previous call. Decrypt does nothing for SourceString.
    void Encrypt(bool Continue);
    void Decrypt(bool Continue);

    // IVector := BlockSize characters drawn uniformly from the codes 33..125.
    void GenerateIV();
    // Fill the IV register from IVector, generating a vector first when it is empty.
    void LoadIV();

protected:
    explicit TCrypto(std::uint8_t blockSize);

    // Encipher or decipher Block() in place.
    virtual void EncipherBlock() = 0;
    virtual void DecipherBlock() = 0;
    // Prepare the key schedule from the key text.
    virtual void InitKey() = 0;
    // Run the selected mode forward or backward over the first InputLength bytes of the work
    // buffer, in place; ECB and CBC pad with zeros and raise InputLength to the padded length.
    virtual void EncryptBuffer();
    virtual void DecryptBuffer();

    std::uint8_t* Block() { return block_.data(); }
    const std::string& KeyText() const { return key_; }
    // Wipe the key text and leave it empty.
    void ClearKey();

private:
    enum class TDirection : std::uint8_t { Forward, Backward };

    void Run(TDirection direction, bool Continue);
    void Prepare(bool Continue);
    void RunFile(TDirection direction, bool Continue);
    void RunBuffer(TDirection direction);
    std::size_t ExpectedInputLength() const;

    void PadToBlock();
    void EcbForward();
    void EcbBackward();
    void CbcForward();
    void CbcBackward();
    void Cfb(TDirection direction);

    std::uint8_t blockSize_;
    std::string key_;
    std::string ivector_;
    TSourceType inputType_ = SourceByteArray;
    TCipherMode cipherMode_ = ECBMode;
    std::string inputFilePath_;
    std::string outputFilePath_;
    std::string inputString_;
    std::uint16_t inputLength_ = 0;
    std::array<std::uint8_t, MaxBlockSize> ivRegister_{};
    std::array<std::uint8_t, MaxBlockSize> block_{};
    // Room for a full input and the padding of its last block.
    std::array<std::uint8_t, MaxInputLength + MaxBlockSize> work_{};
};
