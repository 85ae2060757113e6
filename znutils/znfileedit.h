// znFileEdit: a text file held in memory as a list of lines, written back by
// replacing the file as a whole.
#pragma once

#include "zncore/znlist.h"
#include "zncore/znstringlist.h"
#include "zncore/zntextfile.h"

// Lines are addressed by list node or by index from 0; each line is a
// znString that normally ends with its line feed.
struct znFileEdit : znBaseClass {
  znTextFile *file;     // keeps the file's name while its handle is closed
  znStringList *lines;  // holds its own copy of every line
};
struct znFileEdit_VT : znBaseClass_VT {
  int (*newFile)(znFileEdit *o, const char *path);
  int (*openFile)(znFileEdit *o, const char *path);
  void (*closeFile)(znFileEdit *o);
  int (*writeChanges)(znFileEdit *o);
  znListItem *(*insertLine)(znFileEdit *o, znListItem *node, int before, const char *text);
  znListItem *(*insertLineAt)(znFileEdit *o, int32_t index, int before, const char *text);
  znListItem *(*findString)(znFileEdit *o, znListItem *node, const char *text);
  int (*removeLine)(znFileEdit *o, znListItem *node);
  int (*removeLineAt)(znFileEdit *o, int32_t index);
  int (*replaceLine)(znFileEdit *o, znListItem *node, const char *text);
  int (*replaceLineAt)(znFileEdit *o, int32_t index, const char *text);
  int (*isSingleLine)(znFileEdit *o, znListItem *node);
  znListItem *(*nextLine)(znFileEdit *o, znListItem *node);
};
ZN_PLAIN_CT(znFileEdit);
ZN_DECLARE_CLASS(znFileEdit, znBaseClass)

namespace zn {
// The text of a line node ("" for none).
inline const char *lineText(const znListItem *node) {
  auto *s = node ? static_cast<znString *>(node->data) : nullptr;
  const char *t = s ? ZN_CALL(s, get) : nullptr;
  return t ? t : "";
}
}  // namespace zn
