#include "Project/System/Archive.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace project::system {

namespace {

// Owns an inflate stream; End reports zlib's answer, the destructor cleans up on early exits.
class InflateStream {
 public:
  InflateStream() = default;
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
  ~InflateStream() {
    if (open_) inflateEnd(&stream_);
  }

  bool Init(std::vector<uint8_t>& input) {
    stream_.next_in = input.data();
    stream_.avail_in = static_cast<uInt>(input.size());
    open_ = inflateInit(&stream_) == Z_OK;
    return open_;
  }
  int Inflate(uint8_t* out, size_t room) {
    stream_.next_out = out;
    stream_.avail_out = static_cast<uInt>(room);
    return inflate(&stream_, Z_NO_FLUSH);
  }
  size_t RoomLeft() const { return stream_.avail_out; }
  int End() {
    open_ = false;
    return inflateEnd(&stream_);
  }

 private:
  z_stream stream_{};
  bool open_ = false;
};

// The unpacked bytes while they grow. A size that cannot be had is answered "no" (a hostile stream
// may ask for the whole limit), not thrown: the stub is built without exceptions.
class OutputBuffer {
 public:
  OutputBuffer() = default;
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;
  ~OutputBuffer() { std::free(bytes_); }

  bool Resize(size_t size) {
    void* grown = std::realloc(bytes_, size);
    if (grown == nullptr) return false;
    bytes_ = static_cast<uint8_t*>(grown);
    size_ = size;
    return true;
  }
  uint8_t* Data() const { return bytes_; }
  size_t Size() const { return size_; }

 private:
  uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
};

}  // namespace

uint8_t Decompress(std::vector<uint8_t>& data) {
  if (data.empty()) return kDecompressEmpty;
  if (data.size() > UINT_MAX - 255) return kDecompressFailed;
  // No size is stored: guess the packed size rounded up to 256 bytes and grow by at least that step.
  const size_t step = (data.size() + 255) & ~size_t{255};
  OutputBuffer buffer;
  if (!buffer.Resize(step)) return kDecompressFailed;
  InflateStream stream;
  if (!stream.Init(data)) return kDecompressFailed;

  size_t produced = 0;
  int code = stream.Inflate(buffer.Data(), buffer.Size());
  // Only Z_OK means progress; anything else (stream end, a stuck or truncated stream, a request
  // for a preset dictionary, an error) ends the loop.
  // The buffer may reach one byte past the limit, so that output of exactly the limit still ends.
  while (code == Z_OK && buffer.Size() <= kMaxUnpackedSize) {
    produced = buffer.Size() - stream.RoomLeft();
    const size_t grown = buffer.Size() + std::max(step, buffer.Size() / 2);
    if (!buffer.Resize(std::min(grown, kMaxUnpackedSize + 1))) return kDecompressFailed;
    code = stream.Inflate(buffer.Data() + produced, buffer.Size() - produced);
  }
  produced = buffer.Size() - stream.RoomLeft();

  uint8_t result = code == Z_STREAM_END && produced <= kMaxUnpackedSize ? kDecompressOk : kDecompressFailed;
  if (stream.End() != Z_OK) result = kDecompressFailed;
  if (result == kDecompressOk) data.assign(buffer.Data(), buffer.Data() + produced);
  return result;
}

}  // namespace project::system
