#include "znobjreader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zncore/zntextfile.h"

namespace {

constexpr int32_t kLineRoom = 255;  // 254 characters and the terminator
constexpr size_t kNameRoom = 56;    // 55 characters and the terminator

struct Line {
  char text[kLineRoom];
  bool skipped;  // a comment, or a zero byte among the bytes read
};

// One read of at most kLineRoom - 1 bytes into buf, their count into *n;
// *ended tells whether it reached the line break. The buffer is pre-filled
// so that the terminator the read writes is its last zero byte, also when
// the text holds zero bytes.
bool readPiece(znFile *f, char *buf, int32_t *n, bool *ended) {
  memset(buf, 1, kLineRoom);
  if (!ZN_CALL(f, readString, kLineRoom, buf)) return false;
  *n = kLineRoom - 1;
  while (*n > 0 && buf[*n] != 0) (*n)--;
  *ended = *n > 0 && buf[*n - 1] == '\n';
  return true;
}

// A '#' anywhere in the bytes read, or a zero byte, which no line of the
// format holds.
bool unreadable(const char *s, int32_t n) {
  return memchr(s, '#', (size_t)n) != nullptr || memchr(s, 0, (size_t)n) != nullptr;
}

// The next line, cut to its buffer; the rest of an over-long line is read
// and dropped, so it never counts as a line of its own. False at the end.
bool nextLine(znFile *f, Line *line) {
  bool ended = false;
  int32_t n = 0;
  if (!readPiece(f, line->text, &n, &ended)) return false;
  line->skipped = unreadable(line->text, n);
  char rest[kLineRoom];
  while (!ended && readPiece(f, rest, &n, &ended))
    if (unreadable(rest, n)) line->skipped = true;
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The keyword: the word that starts the line (none when it starts blank).
// Returns a pointer past it.
const char *keyword(const char *s, char *out, size_t room) {
  size_t n = 0;
  while (s[n] && !isBlank(s[n])) n++;
  size_t k = n < room - 1 ? n : room - 1;
  memcpy(out, s, k);
  out[k] = 0;
  return s + n;
}

const char *skipBlanks(const char *s) {
  while (*s && isBlank(*s)) s++;
  return s;
}

// The next word into out, cut to room - 1 characters; false when none.
bool nextWord(const char **s, char *out, size_t room) {
  const char *p = skipBlanks(*s);
  if (!*p) return false;
  size_t n = 0;
  while (p[n] && !isBlank(p[n])) n++;
  size_t k = n < room - 1 ? n : room - 1;
  memcpy(out, p, k);
  out[k] = 0;
  *s = p + n;
  return true;
}

// Three numbers; missing or unreadable ones stay 0.
znVector3 readVertex(const char *s) {
  float c[3] = {0, 0, 0};
  for (float &v : c) {
    char *end = nullptr;
    float x = strtof(s, &end);
    if (end == s) break;
    v = x;
    s = end;
  }
  return znVector3{c[0], c[1], c[2]};
}

// A face's first three vertex indices, 0-based: each the leading integer of
// its word (before any '/'), negative ones counted back from the vertices
// read so far. False when a word gives no index inside the vertices.
bool readFace(const char *s, int32_t readSoFar, int32_t total, int32_t out[3]) {
  char word[kLineRoom];
  for (int k = 0; k < 3; k++) {
    if (!nextWord(&s, word, sizeof word)) return false;
    char *end = nullptr;
    errno = 0;
    long v = strtol(word, &end, 10);
    if (end == word || errno == ERANGE) return false;
    long index = v > 0 ? v - 1 : v < 0 ? (long)readSoFar + v : -1;
    if (index < 0 || index >= total) return false;
    out[k] = (int32_t)index;
  }
  return true;
}

}  // namespace

znShape *read_wavefront_object(const char *path) {
  znShape *shape = znShape_ctor(nullptr, 1);
  znTextFile *file = znTextFile_ctor(nullptr, 1);
  znFile *f = file;
  Line line;
  char key[8];
  int32_t nv = 0, nf = 0;
  if (path && ZN_CALL(f, open, path, "r")) {
    while (nextLine(f, &line)) {
      if (line.skipped) continue;
      const char *rest = keyword(line.text, key, sizeof key);
      if (strcmp(key, "g") == 0) {
        char name[kNameRoom];
        if (nextWord(&rest, name, sizeof name)) ZN_CALL(shape, setName, name);
      } else if (strcmp(key, "v") == 0) {
        nv++;
      } else if (strcmp(key, "f") == 0) {
        nf++;
      }
    }
    if (nv > 0 && nf > 0) {
      ZN_CALL(f, goToBegin);
      ZN_CALL(shape, setNumPoints, nv);
      std::vector<int32_t> faces;
      faces.reserve((size_t)nf * 3);
      int32_t i = 0;
      while (nextLine(f, &line)) {
        if (line.skipped) continue;
        const char *rest = keyword(line.text, key, sizeof key);
        if (strcmp(key, "v") == 0 && i < nv) {
          znVector3 p = readVertex(rest);
          ZN_CALL(shape, setPoint, &p, i++);
        } else if (strcmp(key, "f") == 0) {
          int32_t t[3];
          if (readFace(rest, i, nv, t)) faces.insert(faces.end(), t, t + 3);
        }
      }
      int32_t kept = (int32_t)(faces.size() / 3);
      if (kept == 0) {
        ZN_CALL(shape, setNumPoints, 0);
      } else {
        ZN_CALL(shape, setNumTriangles, kept);
        for (int32_t j = 0; j < kept; j++) {
          znTriangle *tri = ZN_CALL(shape, getTriangle, j);
          tri->i0 = faces[3 * j];
          tri->i1 = faces[3 * j + 1];
          tri->i2 = faces[3 * j + 2];
        }
      }
    }
  }
  zn::unRef(file);
  return shape;
}
