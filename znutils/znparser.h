// znParser: reads, searches and edits a sectioned settings file in memory.
//
// Format: "@name" opens a section and "name@" closes it; "key=value" lines
// are values of the section they are in; sections nest; any other line
// (such as a comment beginning with '#') is kept and carries no value.
#pragma once

#include "znutils/znfileedit.h"

// Limits: names of at most 98 characters (stored in 104 bytes), keys of at
// most 103, values and value lines of at most 511 characters. A value buffer
// and a line buffer need 512 bytes, a key or name buffer 104.
enum {
  ZN_PARSER_NAME_MAX = 98,
  ZN_PARSER_NAME_SIZE = 104,
  ZN_PARSER_KEY_MAX = 103,
  ZN_PARSER_LINE_SIZE = 512
};

// A section cursor: opening line, closing line, current line and name.
struct znParserSection {
  znListItem *begin;
  znListItem *end;
  znListItem *current;
  char name[ZN_PARSER_NAME_SIZE];
};

struct znParser : znBaseClass {
  znFileEdit *fileedit;
  znListItem *begin;    // the open section's opening line
  znListItem *end;      // its closing line (none when not found)
  znListItem *current;  // the current line
  char name[ZN_PARSER_NAME_SIZE];
};
struct znParser_VT : znBaseClass_VT {
  int (*newfile)(znParser *o, const char *path);
  int (*openFile)(znParser *o, const char *path);
  void (*closeFile)(znParser *o);
  int (*createSection)(znParser *o, const char *name);
  znListItem *(*addValue)(znParser *o, const char *key, const char *value);
  int (*openSection)(znParser *o, const char *name);
  int (*openNextSection)(znParser *o, const char *name);
  int (*findNextSection)(znParser *o, char *name);
  int (*findNextSubSection)(znParser *o, const char *parent, char *name);
  int (*isEndOfSection)(znParser *o, const char *name);
  int (*isAnEndSection)(znParser *o, char *name);
  int (*isBeginSection)(znParser *o, char *name);
  int (*findValue)(znParser *o, const char *section, const char *key, const char *value, int all);
  void (*rewindAll)(znParser *o);
  void (*goToBegin)(znParser *o);
  int (*getNumValues)(znParser *o);
  int (*getValue)(znParser *o, const char *key, char *value);
  int (*getNextValue)(znParser *o, const char *key, char *value);
  int (*findNextValue)(znParser *o, char *key, char *value);
  int (*setValue)(znParser *o, const char *key, const char *value);
  int (*getNextLine)(znParser *o, char *line, int stopAtEnd);
  int (*getNextFullLine)(znParser *o, char *line, int stopAtEnd);
  int (*writeChanges)(znParser *o);
  znListItem *(*getEndOfSection)(znParser *o);
  void (*getSection)(znParser *o, znParserSection *record);
  void (*goToSection)(znParser *o, const znParserSection *record);
};
ZN_PLAIN_CT(znParser);
ZN_DECLARE_CLASS(znParser, znBaseClass)
