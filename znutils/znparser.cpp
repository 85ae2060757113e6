/*
 * Reads and edits named, nestable sections of key=value lines, kept in memory by a znFileEdit. The
 * position is shared state: begin and end mark the section, current the line reached, and name
 * decides which closing line ends it. Methods that open or find a section set all four through
 * takeSection; the value readers then move current forward through lookup. A file is opened first,
 * then a section, then its values are read or set. Edits change only the lines in memory until
 * writeChanges is called.
 */
#include "znutils/znparser.h"

ZN_DEFINE_CLASS(znParser)

// The layout that other code relies on.
static_assert(offsetof(znParser_VT, newfile) == 16 * sizeof(void *));

using zn::lineText;

// Line shapes. Names, keys and section lines are matched whole: a name never
// answers for a longer name or for text inside a value or a comment.

static const char *skipBlanks(const char *p) {
  while (*p == ' ' || *p == '\t') p++;
  return p;
}
static bool isEnd(char c) { return c == 0 || c == '\n'; }

// "@name", blanks before it allowed.
static bool opens(const char *line, const char *name) {
  const char *p = skipBlanks(line);
  size_t n = strlen(name);
  // The character after the name must end the line: for "foo", "@foobar" fails on its 'b'. Once
  // strncmp has matched, p[1 + n] is at most the terminator.
  return *p == '@' && strncmp(p + 1, name, n) == 0 && isEnd(p[1 + n]);
}

// A closing line "name@" (blanks around it allowed): no '=', not a comment,
// and its only '@' ends the name.
static bool closingName(const char *line, const char **name, size_t *len) {
  if (strchr(line, '=')) return false;
  const char *p = skipBlanks(line);
  if (*p == '#' || *p == '@') return false;
  const char *at = strchr(p, '@');
  // Only blanks may follow the first '@', so a second one makes the line fail.
  if (!at || !isEnd(*skipBlanks(at + 1))) return false;
  *name = p;
  *len = (size_t)(at - p);
  return true;
}

// The name in the line is not terminated, hence the comparison by length. A null or empty name
// closes nothing, so a lookup with no section name runs on to the last line.
static bool closes(const char *line, const char *name) {
  const char *p;
  size_t n;
  return name && *name && closingName(line, &p, &n) && n == strlen(name) && memcmp(p, name, n) == 0;
}

// Nesting: an opening line adds one, a closing line takes one away; values
// and comments never count.
static int depthChange(const char *line) {
  if (strchr(line, '=')) return 0;
  const char *p = skipBlanks(line);
  if (*p == '#') return 0;
  if (*p == '@') return 1;
  const char *name;
  size_t n;
  return closingName(line, &name, &n) ? -1 : 0;
}

static bool hasAny(const char *text, const char *chars) { return strpbrk(text, chars) != nullptr; }

// A section name that can be written and found again.
static bool validName(const char *name) {
  if (!name || !*name || strlen(name) > ZN_PARSER_NAME_MAX) return false;
  // A leading blank would be skipped on reading, and a '#' or '=' would keep the closing line from
  // being recognised.
  return !hasAny(name, "@=\r\n") && *name != ' ' && *name != '\t' && *name != '#';
}
// '#' and '@' are barred because valueOfAny refuses a line that has either before its '='.
static bool validKey(const char *key) {
  if (!key || !*key || strlen(key) > ZN_PARSER_KEY_MAX) return false;
  return !hasAny(key, "@=#\r\n") && *key != ' ' && *key != '\t';
}
// A line break would split the value in two at the next reading. An empty value is allowed.
static bool validValue(const char *value) { return value && !hasAny(value, "\r\n"); }

// Copies n bytes of text, cut to the buffer's room, and ends it.
static void copyOut(char *dst, size_t cap, const char *src, size_t n) {
  // With no buffer the caller wants only the position, as setValue does.
  if (!dst) return;
  // One byte is kept for the terminator; cap must be at least 1, or cap - 1 would wrap round.
  if (n > cap - 1) n = cap - 1;
  memcpy(dst, src, n);
  dst[n] = 0;
}

// The last line of a file may lack its line feed, so the length is cut only when there is one.
static size_t withoutLineFeed(const char *text) {
  size_t n = strlen(text);
  return n > 0 && text[n - 1] == '\n' ? n - 1 : n;
}

static znList *linesOf(znParser *o) { return o->fileedit->lines; }

static void setNodes(znParser *o, znListItem *n) { o->begin = o->end = o->current = n; }

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znParser *>(b);
  o->fileedit = znFileEdit_ctor(nullptr, 1);
  setNodes(o, nullptr);
  o->name[0] = 0;
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znBaseClass, destroy, b);
  auto *o = static_cast<znParser *>(b);
  if (o->fileedit) zn::unRef(o->fileedit);
  o->fileedit = nullptr;
  setNodes(o, nullptr);
}

static int newfile(znParser *o, const char *path) {
  if (!ZN_CALL(o->fileedit, newFile, path)) return 0;
  setNodes(o, linesOf(o)->head);
  return 1;
}

static int openFile(znParser *o, const char *path) {
  int ok = ZN_CALL(o->fileedit, openFile, path);
  // Reset on failure too: a read error empties the list, and the old nodes would point to removed
  // lines.
  setNodes(o, linesOf(o)->head);
  return ok;
}

// The nodes go with the lines.
static void closeFile(znParser *o) {
  ZN_CALL(o->fileedit, closeFile);
  setNodes(o, nullptr);
  o->name[0] = 0;
}

static znListItem *append(znParser *o, const char *text) {
  return ZN_CALL(o->fileedit, insertLine, nullptr, 0, text);
}

static int createSection(znParser *o, const char *name) {
  if (!validName(name)) return 0;
  char line[ZN_PARSER_NAME_SIZE];
  // A new section goes to the end of the list, with an empty line before it unless it is the
  // first. For "net" the lines "@net" and "net@" follow, and addValue later fills in between them.
  if (linesOf(o)->count > 0 && !append(o, "\n")) return 0;
  snprintf(line, sizeof line, "@%s\n", name);
  if (!(o->begin = append(o, line))) return 0;
  snprintf(line, sizeof line, "%s@\n", name);
  if (!(o->end = append(o, line))) return 0;
  strcpy(o->name, name);
  o->current = o->begin;
  return 1;
}

// Refused (none) when the key or value could not be read back as written.
static znListItem *addValue(znParser *o, const char *key, const char *value) {
  if (!validKey(key) || !validValue(value)) return nullptr;
  char line[ZN_PARSER_LINE_SIZE];
  int n = snprintf(line, sizeof line, "%s=%s\n", key, value);
  // snprintf returns the length the whole line needs, so a line that would be cut is refused and
  // not stored short.
  if (n < 0 || (size_t)n >= sizeof line) return nullptr;
  // Inserting before the closing line keeps values in the order they were added. A section without
  // a closing line has no end node, and the value then goes to the end of the list.
  if (o->end) return ZN_CALL(o->fileedit, insertLine, o->end, 1, line);
  return append(o, line);
}

static znListItem *getEndOfSection(znParser *o) {
  for (znListItem *n = o->begin; n; n = n->next)
    if (closes(lineText(n), o->name)) return n;
  return nullptr;
}

// The section opened at line n; name holds len bytes.
static void takeSection(znParser *o, znListItem *n, const char *name, size_t len) {
  // The name is copied first because getEndOfSection compares lines with o->name.
  copyOut(o->name, sizeof o->name, name, len);
  o->begin = o->current = n;
  o->end = ZN_CALL(o, getEndOfSection);
}

// When nothing is found, the section and position taken before stay as they were.
static int openFrom(znParser *o, znListItem *from, const char *name) {
  if (!validName(name)) return 0;
  for (znListItem *n = from; n; n = n->next)
    if (opens(lineText(n), name)) {
      takeSection(o, n, name, strlen(name));
      return 1;
    }
  return 0;
}

static int openSection(znParser *o, const char *name) { return openFrom(o, linesOf(o)->head, name); }

// Starts on the line after the opening line, not after the closing one, so sections nested in the
// present one are found too.
static int openNextSection(znParser *o, const char *name) {
  return openFrom(o, o->begin ? o->begin->next : linesOf(o)->head, name);
}

// The section of the line at n, whose name starts at p, runs to the line end.
static int takeSectionAt(znParser *o, znListItem *n, const char *p, char *name) {
  takeSection(o, n, p, withoutLineFeed(p));
  // The caller's buffer needs as much room as o->name.
  if (name) strcpy(name, o->name);
  return 1;
}

// The next line opening a section; within a section, the search ends at its
// closing line or the parent's.
static int nextSection(znParser *o, bool within, const char *parent, char *name) {
  if (!o->current) return 0;
  for (znListItem *n = o->current->next; n; n = n->next) {
    const char *t = lineText(n);
    // current moves even when the search fails. It then rests on the closing line that stopped it,
    // where isEndOfSection or isAnEndSection can tell which section ended.
    o->current = n;
    if (within && (closes(t, o->name) || closes(t, parent))) return 0;
    const char *p = skipBlanks(t);
    if (*p == '@') return takeSectionAt(o, n, p + 1, name);
  }
  return 0;
}

static int findNextSection(znParser *o, char *name) { return nextSection(o, false, nullptr, name); }
// Finding a subsection makes its name the current one, so the next call stops with 0 at that
// subsection's closing line, and the call after that goes on to its sibling.
static int findNextSubSection(znParser *o, const char *parent, char *name) {
  return nextSection(o, true, parent, name);
}

static int isEndOfSection(znParser *o, const char *name) {
  return o->current && closes(lineText(o->current), name) ? 1 : 0;
}

static int isAnEndSection(znParser *o, char *name) {
  const char *p;
  size_t n;
  if (!o->current || !closingName(lineText(o->current), &p, &n)) return 0;
  copyOut(name, ZN_PARSER_NAME_SIZE, p, n);
  return 1;
}

// Blanks, tabs and '@'s, then a name holding no '@'.
static int isBeginSection(znParser *o, char *name) {
  if (!o->current) return 0;
  const char *p = lineText(o->current), *at = nullptr;
  // at ends up on the last '@' of the leading run: "@@net" gives "net", while "@a@" is refused for
  // its later '@'. A match also takes the section, moving begin, end and name.
  for (; *p == ' ' || *p == '\t' || *p == '@'; p++)
    if (*p == '@') at = p;
  if (!at || strchr(at + 1, '@')) return 0;
  return takeSectionAt(o, o->current, at + 1, name);
}

static void rewindAll(znParser *o) { setNodes(o, linesOf(o)->head); }
static void goToBegin(znParser *o) { o->current = o->begin; }

// Counts lines, not just values: comments, empty lines and the lines of nested sections are
// included. "@a", "x=1", "#c", "a@" gives 2.
static int getNumValues(znParser *o) {
  if (!o->begin || !o->name[0]) return 0;
  int count = 0;
  for (znListItem *n = o->begin->next; n && !closes(lineText(n), o->name); n = n->next) count++;
  return count;
}

// The value lookup behind getValue, getNextValue, findNextValue and
// getNextLine.
enum { LOOK_REWIND = 1, LOOK_WHOLE = 2, LOOK_STOP = 4 };

// "key=value" with blanks before the key: the value, else none.
static const char *valueOfKey(const char *line, const char *key) {
  const char *p = skipBlanks(line);
  size_t n = strlen(key);
  // The '=' must follow the key directly, so "port" matches neither "portable=1" nor "port =1".
  return strncmp(p, key, n) == 0 && p[n] == '=' ? p + n + 1 : nullptr;
}

// Any value line: the value, and the key without blanks and tabs.
static const char *valueOfAny(const char *line, char *key) {
  const char *q = line;
  // Only the part before the first '=' is tested for '#' and '@'; in "a=b#c" the value is "b#c".
  for (; *q && *q != '=' && *q != '\n'; q++)
    if (*q == '#' || *q == '@') return nullptr;
  if (*q != '=' || q == line) return nullptr;
  if (key) {
    size_t k = 0;
    // "my key = 5" gives the key "mykey" and the value " 5": blanks go from the key but stay in
    // the value.
    for (const char *p = line; p < q; p++)
      if (*p != ' ' && *p != '\t' && k < ZN_PARSER_KEY_MAX) key[k++] = *p;
    key[k] = 0;
  }
  return q + 1;
}

// Searches from the line after current and leaves current on the match, so the next call continues
// from there. LOOK_REWIND starts again at begin, LOOK_WHOLE returns lines uncut, and LOOK_STOP
// ends at the section's closing line. out must hold ZN_PARSER_LINE_SIZE bytes.
static int lookup(znParser *o, const char *key, int flags, char *keyout, char *out) {
  bool stop = flags & LOOK_STOP;
  if (flags & LOOK_REWIND) o->current = o->begin;
  if (!o->current) return 0;
  int depth = 0;
  for (znListItem *last = o->current; last->next; last = last->next) {
    // Tests the line already reached, not the next one. Once current rests on the closing line,
    // further calls return 0 and do not run into the following section.
    if (stop && closes(lineText(last), o->name)) return 0;
    znListItem *n = o->current = last->next;
    const char *t = lineText(n);
    // Depth is counted from the starting line. Over "@sub", "k=1", "sub@", "k=2" it runs 1, 1, 0,
    // 0, so a search for k skips the nested 1 and finds 2.
    depth += depthChange(t);
    if (depth != 0) continue;
    if (flags & LOOK_WHOLE) {
      copyOut(out, ZN_PARSER_LINE_SIZE, t, strlen(t));
      return 1;
    }
    const char *v = key ? valueOfKey(t, key) : valueOfAny(t, keyout);
    if (!v) continue;
    copyOut(out, ZN_PARSER_LINE_SIZE, v, withoutLineFeed(v));
    return 1;
  }
  return 0;
}

static int getValue(znParser *o, const char *key, char *value) {
  return validKey(key) ? lookup(o, key, LOOK_REWIND | LOOK_STOP, nullptr, value) : 0;
}
// Does not rewind, so repeated calls reach each line of a key that occurs more than once.
static int getNextValue(znParser *o, const char *key, char *value) {
  return validKey(key) ? lookup(o, key, LOOK_STOP, nullptr, value) : 0;
}
static int findNextValue(znParser *o, char *key, char *value) {
  return lookup(o, nullptr, LOOK_STOP, key, value);
}
static int getNextLine(znParser *o, char *line, int stopAtEnd) {
  return lookup(o, nullptr, LOOK_WHOLE | (stopAtEnd ? LOOK_STOP : 0), nullptr, line);
}

// Moves exactly one line and, unlike getNextLine, does not skip nested sections. With stopAtEnd
// the closing line is still handed out, and the call after it returns 0.
static int getNextFullLine(znParser *o, char *line, int stopAtEnd) {
  if (!o->current || !o->current->next) return 0;
  if (stopAtEnd && closes(lineText(o->current), o->name)) return 0;
  o->current = o->current->next;
  const char *t = lineText(o->current);
  copyOut(line, ZN_PARSER_LINE_SIZE, t, strlen(t));
  return 1;
}

// Replaces the value of the key's first line in the section, else adds a
// line before the closing line.
static int setValue(znParser *o, const char *key, const char *value) {
  if (!validKey(key) || !validValue(value)) return 0;
  // Called for its effect on current, which is left on the key's line when there is one.
  if (!ZN_CALL(o, getValue, key, nullptr)) return ZN_CALL(o, addValue, key, value) ? 1 : 0;
  const char *t = lineText(o->current);
  // head counts everything up to and including the '=', so indentation is kept. For "  port=80"
  // and "8080", head is 2 + 4 + 1 = 7 and the line becomes "  port=8080".
  size_t head = (size_t)(valueOfKey(t, key) - t), n = strlen(value);
  // Room is needed for the line feed and the terminator as well.
  if (head + n + 1 >= ZN_PARSER_LINE_SIZE) return 0;
  char line[ZN_PARSER_LINE_SIZE];
  memcpy(line, t, head);
  memcpy(line + head, value, n);
  strcpy(line + head + n, "\n");
  // The line is built in a separate buffer because t points into the string being replaced. The
  // node itself stays, so begin, end and current remain valid.
  return ZN_CALL(o->fileedit, replaceLine, o->current, line);
}

static int findValue(znParser *o, const char *section, const char *key, const char *value, int all) {
  if (!value) return 0;
  char got[ZN_PARSER_LINE_SIZE];
  // openNextSection goes by begin, so the value searches below may move current freely. On success
  // the position stays on the matching line.
  for (int open = ZN_CALL(o, openSection, section); open; open = ZN_CALL(o, openNextSection, section)) {
    if (!all) {
      // Without all, only the key's first value in each section is compared.
      if (ZN_CALL(o, getValue, key, got) && strcmp(got, value) == 0) return 1;
      continue;
    }
    while (ZN_CALL(o, getNextValue, key, got))
      if (strcmp(got, value) == 0) return 1;
  }
  return 0;
}

static int writeChanges(znParser *o) { return ZN_CALL(o->fileedit, writeChanges); }

// Together with goToSection this works as a bookmark. It stores node pointers, not lines, so it
// must not be used after closeFile or once those lines are removed.
static void getSection(znParser *o, znParserSection *r) {
  if (!r) return;
  r->begin = o->begin;
  r->end = o->end;
  r->current = o->current;
  memcpy(r->name, o->name, sizeof r->name);
}

static void goToSection(znParser *o, const znParserSection *r) {
  if (!r) return;
  o->begin = r->begin;
  o->end = r->end;
  o->current = r->current;
  memcpy(o->name, r->name, sizeof o->name);
  // The record comes from the caller, so the name is ended here whatever it held.
  o->name[sizeof o->name - 1] = 0;
}

static void install(znParser_VT *vt, znParser_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->newfile = newfile;
  vt->openFile = openFile;
  vt->closeFile = closeFile;
  vt->createSection = createSection;
  vt->addValue = addValue;
  vt->openSection = openSection;
  vt->openNextSection = openNextSection;
  vt->findNextSection = findNextSection;
  vt->findNextSubSection = findNextSubSection;
  vt->isEndOfSection = isEndOfSection;
  vt->isAnEndSection = isAnEndSection;
  vt->isBeginSection = isBeginSection;
  vt->findValue = findValue;
  vt->rewindAll = rewindAll;
  vt->goToBegin = goToBegin;
  vt->getNumValues = getNumValues;
  vt->getValue = getValue;
  vt->getNextValue = getNextValue;
  vt->findNextValue = findNextValue;
  vt->setValue = setValue;
  vt->getNextLine = getNextLine;
  vt->getNextFullLine = getNextFullLine;
  vt->writeChanges = writeChanges;
  vt->getEndOfSection = getEndOfSection;
  vt->getSection = getSection;
  vt->goToSection = goToSection;
}
