// A small PNG writer for the resource generators: 8-bit RGBA, no filter,
// one deflate block with the fixed Huffman codes and greedy LZ77 matching.
// Integer arithmetic only, so the same pixels give the same bytes anywhere.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace znpng {

// Passing an earlier result as crc continues it, since the inversion at the start undoes the one
// at the end.
inline uint32_t crc32(const uint8_t *p, size_t n, uint32_t crc = 0) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t c = i;
      for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  crc = ~crc;
  for (size_t i = 0; i < n; i++) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

inline uint32_t adler32(const std::vector<uint8_t> &d) {
  uint32_t a = 1, b = 0;
  for (uint8_t c : d) {
    // Reducing after each byte keeps both sums below 65521, so each fits its 16 bits of the
    // result.
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

class BitWriter {
 public:
  std::vector<uint8_t> out;
  // Bits in the stream's order: least significant first.
  void put(uint32_t bits, int count) {
    for (int i = 0; i < count; i++) {
      acc_ |= ((bits >> i) & 1u) << n_;
      if (++n_ == 8) flushByte();
    }
  }
  // Huffman codes go most significant bit first.
  void putCode(uint32_t code, int len) {
    // On a byte boundary, putCode(0x30, 8) sends 0, 0, 1, 1, 0, 0, 0, 0 and so yields the byte
    // 0x0C.
    for (int i = len - 1; i >= 0; i--) put((code >> i) & 1u, 1);
  }
  // Must come last and before out is read: it pads a started byte with zero bits.
  void finish() {
    if (n_) flushByte();
  }

 private:
  void flushByte() {
    out.push_back((uint8_t)acc_);
    acc_ = 0;
    n_ = 0;
  }
  uint32_t acc_ = 0;
  int n_ = 0;
};

inline void putLiteral(BitWriter &w, int s) {
  if (s < 144) w.putCode(0x30 + s, 8);
  else if (s < 256) w.putCode(0x190 + (s - 144), 9);
  else if (s < 280) w.putCode(s - 256, 7);
  else w.putCode(0xC0 + (s - 280), 8);
}

inline void putMatch(BitWriter &w, int len, int dist) {
  static const int lbase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int lextra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static const int dbase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static const int dextra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  // len must be at least 3 and dist at least 1, or the searches run below the tables. Length 20
  // takes base 19: symbol 269 and the value 1 in two extra bits. Distance 100 takes base 97: code
  // 13 and the value 3 in five extra bits.
  int l = 28;
  while (lbase[l] > len) l--;
  putLiteral(w, 257 + l);
  w.put((uint32_t)(len - lbase[l]), lextra[l]);
  int d = 29;
  while (dbase[d] > dist) d--;
  w.putCode((uint32_t)d, 5);
  w.put((uint32_t)(dist - dbase[d]), dextra[d]);
}

// A zlib stream of the data.
inline std::vector<uint8_t> zlibCompress(const std::vector<uint8_t> &d) {
  const int kWindow = 32768, kMaxLen = 258, kMinLen = 3, kChain = 256;
  const size_t n = d.size();
  // head holds the newest position for each hash and prev the one before it with the same hash; -1
  // ends a chain.
  std::vector<int32_t> head(1 << 16, -1), prev(n, -1);
  // Reads three bytes, so callers first check that i + 3 stays within n. Equal hashes of different
  // bytes do no harm, as the search compares the bytes.
  auto hash = [&](size_t i) {
    return (uint32_t)(((d[i] << 10) ^ (d[i + 1] << 5) ^ d[i + 2]) & 0xFFFF);
  };
  auto insert = [&](size_t i) {
    if (i + kMinLen > n) return;
    uint32_t h = hash(i);
    prev[i] = head[h];
    head[h] = (int32_t)i;
  };
  BitWriter w;
  w.put(1, 1);  // final block
  w.put(1, 2);  // fixed Huffman codes
  size_t i = 0;
  while (i < n) {
    int best = 0, bestDist = 0;
    if (i + kMinLen <= n) {
      int32_t c = head[hash(i)];
      // The chain runs from new to old, so the first candidate beyond the window ends the search,
      // and the strict comparison below keeps the nearest of equally long matches. At most 256
      // candidates are tried.
      for (int k = 0; c >= 0 && k < kChain && (int64_t)i - c <= kWindow; k++, c = prev[c]) {
        // A match may run past i into bytes it produces itself: ten equal bytes become one literal
        // and a match of length 9 at distance 1.
        int len = 0;
        while (len < kMaxLen && i + len < n && d[c + len] == d[i + len]) len++;
        if (len > best) {
          best = len;
          bestDist = (int)(i - c);
          if (len == kMaxLen) break;
        }
      }
    }
    if (best >= kMinLen) {
      putMatch(w, best, bestDist);
      // Positions inside the match enter the chains too, so later matches can start there.
      for (int k = 0; k < best; k++) insert(i + k);
      i += best;
    } else {
      putLiteral(w, d[i]);
      insert(i);
      i++;
    }
  }
  putLiteral(w, 256);
  w.finish();
  std::vector<uint8_t> z = {0x78, 0x01};
  z.insert(z.end(), w.out.begin(), w.out.end());
  uint32_t a = adler32(d);
  for (int s = 24; s >= 0; s -= 8) z.push_back((uint8_t)(a >> s));
  return z;
}

inline void putBE32(std::vector<uint8_t> &v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back((uint8_t)(x >> s));
}

// The length counts the data alone, while the checksum covers the type and the data.
inline void chunk(std::vector<uint8_t> &png, const char *type, const std::vector<uint8_t> &data) {
  putBE32(png, (uint32_t)data.size());
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  putBE32(png, crc32(body.data(), body.size()));
}

// The PNG file of w x h RGBA pixels, top row first.
inline std::vector<uint8_t> encode(int w, int h, const std::vector<uint8_t> &rgba) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  putBE32(ihdr, (uint32_t)w);
  putBE32(ihdr, (uint32_t)h);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk(png, "IHDR", ihdr);
  std::vector<uint8_t> raw;
  raw.reserve((size_t)h * (w * 4 + 1));
  for (int y = 0; y < h; y++) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + (size_t)y * w * 4, rgba.begin() + (size_t)(y + 1) * w * 4);
  }
  chunk(png, "IDAT", zlibCompress(raw));
  chunk(png, "IEND", {});
  return png;
}

inline bool writeFile(const std::string &path, const std::vector<uint8_t> &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write; its own result counts
  // because buffered bytes may only be written then.
  return fclose(f) == 0 && ok;
}

inline bool writePng(const std::string &path, int w, int h, const std::vector<uint8_t> &rgba) {
  return writeFile(path, encode(w, h, rgba));
}

}  // namespace znpng
