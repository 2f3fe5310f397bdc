#include "Project/System/Archive.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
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

}  // namespace

uint8_t Decompress(std::vector<uint8_t>& data) {
  if (data.empty()) return kDecompressEmpty;
  if (data.size() > UINT_MAX - 255) return kDecompressFailed;
  try {
    // No size is stored: guess the packed size rounded up to 256 bytes and grow by that step.
    const size_t step = (data.size() + 255) & ~size_t{255};
    std::vector<uint8_t> buffer(step);
    InflateStream stream;
    if (!stream.Init(data)) return kDecompressFailed;

    size_t produced = 0;
    int code = stream.Inflate(buffer.data(), buffer.size());
    // Only Z_OK means progress; anything else (stream end, a stuck or truncated stream, a request
    // for a preset dictionary, an error) ends the loop.
    // The buffer may reach one byte past the limit, so that output of exactly the limit still ends.
    while (code == Z_OK && buffer.size() <= kMaxUnpackedSize) {
      produced = buffer.size() - stream.RoomLeft();
      buffer.resize(std::min(buffer.size() + step, kMaxUnpackedSize + 1));
      code = stream.Inflate(buffer.data() + produced, buffer.size() - produced);
    }
    produced = buffer.size() - stream.RoomLeft();

    uint8_t result = code == Z_STREAM_END && produced <= kMaxUnpackedSize ? kDecompressOk : kDecompressFailed;
    if (stream.End() != Z_OK) result = kDecompressFailed;
    if (result == kDecompressOk) {
      buffer.resize(produced);
      data = std::move(buffer);
    }
    return result;
  } catch (const std::bad_alloc&) {
    return kDecompressFailed;
  }
}

}  // namespace project::system
