// Writes the fuzz targets' seed files: zn_fuzz_seeds <folder> makes
// <folder>/<target>/... (tests/fuzz/seeds holds the committed copy). Every
// byte is made here: object streams by the libraries, the rest by hand,
// PNG files included (stored deflate blocks, no compressor).
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/fuzz/fuzzcommon.h"
#include "zngeom/zntriangle.h"
#include "znmath/znmatrix.h"

namespace {

// Builds each seed as a string in memory and hands it to put, which stores it below root, the
// folder main sets before it calls anything else. Objects go through streams, which writes each
// one in both forms; images are put together by png from checksummed chunks; the text seeds are
// literals. A failed write aborts through znfuzz::check, so a run that returns 0 has written every
// seed.
std::string root;

void put(const std::string &target, const std::string &name, const std::string &bytes) {
  std::string dir = root + "/" + target;
  // The results of mkdir are ignored because the folders may exist from an earlier put; a folder
  // that can't be made shows up as a failed writeFile. The parent of root has to exist already.
  mkdir(root.c_str(), 0755);
  mkdir(dir.c_str(), 0755);
  std::string path = dir + "/" + name;
  znfuzz::check(znfuzz::writeFile(path.c_str(), bytes.data(), bytes.size()), path.c_str());
}

// Both stream forms of an object, then the object is released.
void streams(const char *name, znBaseClass *o) {
  for (bool text : {false, true}) {
    FILE *m = znfuzz::memoryFile(nullptr, 0);
    znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
    f->file = m;
    znfuzz::check(zn::ops<znBaseClass>()->writeObject(znBaseClassClass_Instance(), o, f) == 1, name);
    put(text ? "objstream_text" : "objstream_binary", std::string(name) + (text ? ".txt" : ".bin"),
        znfuzz::contents(m));
    zn::unRef(f);
  }
  zn::unRef(o);
}

template <class T>
znArray *values(znArray *a, std::initializer_list<T> vs) {
  // pushBack gets the address of v, so T has to match the element type of the array behind a.
  for (T v : vs) ZN_CALL(a, pushBack, &v);
  return a;
}

// Hands its argument back so that a new object can go straight into streams. The tag seed ignores
// the result, because it still needs its own znTag pointer.
znObject *named(znObject *o, uint32_t uid, const char *name) {
  ZN_CALL(o, setUid, uid);
  ZN_CALL(o, setName, name);
  return o;
}

void objectStreams() {
  streams("intarray", values<int32_t>(znIntArray_ctor(nullptr, 1), {1, -2, 300}));
  streams("floatarray", values<float>(znFloatArray_ctor(nullptr, 1), {0.5f, -1.25f}));
  streams("chararray", values<char>(znCharArray_ctor(nullptr, 1), {'a', 'b'}));
  streams("array", znArray_ctor(nullptr, 1));
  znString *s = znString_ctor(nullptr, 1);
  ZN_CALL(s, set, "a line");
  streams("string", s);
  znStringArray *sa = znStringArray_ctor(nullptr, 1);
  for (const char *t : {"one", "two"}) {
    zn::Local<znString> item;
    ZN_CALL(item.get(), set, t);
    ZN_CALL(sa, pushBack, item.get());
  }
  streams("stringarray", sa);
  znReferenceArray *refs = znReferenceArray_ctor(nullptr, 1);
  zn::Local<znReference> ref;
  ZN_CALL(refs, pushBack, ref.get());
  // The same reference goes in twice, which gives a stream with a repeated element.
  ZN_CALL(refs, pushBack, ref.get());
  streams("referencearray", refs);
  znLinkArray *links = znLinkArray_ctor(nullptr, 1);
  zn::Local<znLink> link;
  link->id = 7;
  ZN_CALL(links, pushBack, link.get());
  streams("linkarray", links);
  znLink *one = znLink_ctor(nullptr, 1);
  one->id = 9;
  streams("link", one);
  streams("object", named(znObject_ctor(nullptr, 1), 42, "seed"));
  streams("root", named(znRoot_ctor(nullptr, 1), 43, "root"));
  znTag *tag = znTag_ctor(nullptr, 1);
  named(tag, 44, "tag");
  znTagHandle h;
  ZN_CALL(tag, insertNew, "w", znIntTag_ctor(nullptr, 1), &h, 0x10, 2, znIntTagConst(7));
  streams("tag", tag);
  znIntTag *attr = znIntTag_ctor(nullptr, 1);
  strcpy(attr->name, "count");
  ZN_CALL(attr, setNumValues, 2);
  streams("inttag", attr);
  znMatrix *m = znMatrix_ctor(nullptr, 1);
  ZN_CALL(m, setSize, 2, 2);
  ZN_CALL(m, setRowCol, 1, 0, 3.0f);
  streams("matrix", m);
  streams("triangle", znTriangle_ctor(nullptr, 1));
}

// PNG by hand.
uint32_t crc32(const std::string &bytes) {
  // CRC-32 as PNG defines it: the register starts as all ones and is inverted at the end.
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in only when a 1 is shifted out.
    for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
  }
  return ~c;
}
// Most significant byte first: 258 gives 0, 0, 1, 2.
std::string be32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string chunk(const char *type, const std::string &data) {
  std::string body = type + data;
  // The length counts data alone, while the checksum covers the type as well. IEND therefore has
  // length 0 and the checksum ae426082 over its four letters.
  return be32((uint32_t)data.size()) + body + be32(crc32(body));
}
// A zlib stream of one stored block.
std::string zlibStored(const std::string &raw) {
  // Adler-32 of the uncompressed bytes. For the raw bytes 0, 127, 255 of greyalpha.png, a goes 1,
  // 128, 383 and b goes 1, 129, 512, so the trailer is 0200017f.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds its length in 16 bits, followed by the complement, so raw must stay below
  // 65536 bytes. The largest image here has 18: two rows of a filter byte and eight channel bytes.
  uint16_t n = (uint16_t)raw.size(), nn = (uint16_t)~n;
  std::string z = "\x78\x01\x01";
  z += {char(n & 0xff), char(n >> 8), char(nn & 0xff), char(nn >> 8)};
  return z + raw + be32((b << 16) | a);
}
// rows: the bytes of each row without its filter byte.
std::string png(uint32_t w, uint32_t h, int depth, int colour, const std::vector<std::string> &rows,
                const std::string &extra = "") {
  std::string ihdr = be32(w) + be32(h) + std::string{char(depth), char(colour), 0, 0, 0};
  std::string raw;
  // Filter type 0 leaves the row as it is. The byte is built with a count because a "\0" literal
  // would add nothing.
  for (const std::string &r : rows) raw += std::string(1, '\0') + r;
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", ihdr) + extra + chunk("IDAT", zlibStored(raw)) +
         chunk("IEND", "");
}

void pngs() {
  // The explicit lengths keep the zero bytes; without the 8, the first row would end after \xff.
  put("png", "rgba.png", png(2, 2, 8, 6, {std::string("\xff\0\0\xff\0\xff\0\x80", 8),
                                           std::string("\0\0\xff\x40\xff\xff\xff\0", 8)}));
  // PLTE has to come before tRNS, and both before IDAT, where png puts extra. The single tRNS byte
  // gives palette entry 0 alpha 128 and leaves the other two opaque.
  put("png", "palette.png",
      png(3, 1, 8, 3, {std::string("\0\1\2", 3)},
          chunk("PLTE", std::string("\xff\0\0\0\xff\0\0\0\xff", 9)) + chunk("tRNS", "\x80")));
  put("png", "grey.png", png(2, 2, 8, 0, {"\x10\x20", "\x30\x40"}));
  put("png", "greyalpha.png", png(1, 1, 8, 4, {"\x7f\xff"}));
  put("png", "rgb16.png", png(1, 1, 16, 2, {std::string("\x12\x34\x56\x78\x9a\xbc", 6)}));
}

void texts() {
  put("settings", "sections.cfg",
      "# settings\n@window\nx=10\ntitle= my window \nwindow@\n\n@view\n@sub\nz=1\nsub@\nzoom=2\nview@\n");
  put("settings", "unclosed.cfg", "@a\nx=1\n@b\ny=2\n");
  put("settings", "crlf.cfg", "@window\r\nx=10\r\n# mail me@host\r\nwindow@\r\n");
  put("fileedit", "lines.txt", "a\nb\r\nc\\\n\n\r\nlast");
  put("fileedit", "long.txt", std::string(600, 'v') + "\n@s\nk=v\ns@\n");
  put("bmfont", "font.fnt",
      "info face=\"seed\" size=16 type=1\n"
      "common lineHeight=16 base=13 scaleW=16 scaleH=16 pages=1\n"
      "page id=0 file=\"page.png\"\n"
      "chars count=2\n"
      "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n"
      "char id=66 x=8 y=0 width=8 height=8 xoffset=1 yoffset=1 xadvance=9 page=0\n"
      "kerning first=65 second=66 amount=-1\n");
  put("bmfont", "nopages.fnt",
      "info face=\"grid\" type=0\ncommon lineHeight=12 pages=0\nchars count=0\n");
  // The path target splits at the line feed, so a is dir/sub/file.ext, b is base and the join is
  // base/dir/sub/file.ext.
  put("path", "paths.txt", "dir/sub/file.ext\nbase");
  put("path", "dos.txt", "c:file\\x.y\n.//x");
  put("path", "root.txt", "/a/b/\n");
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: zn_fuzz_seeds <folder>\n");
    return 2;
  }
  root = argv[1];
  objectStreams();
  pngs();
  texts();
  return 0;
}
