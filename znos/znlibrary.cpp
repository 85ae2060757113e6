#include "znos/znlibrary.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include "znos/znos.h"

ZN_DEFINE_CLASS(znLibrary)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znRoot, create, b)) return 0;
  static_cast<znLibrary *>(b)->handle = nullptr;
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_CALL(static_cast<znLibrary *>(b), unload);
  ZN_SUPER(znRoot, destroy, b);
}

// A copy does not share the handle (closing it twice would unload the library
// under the original): it starts unloaded.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znRoot, clone, b, dst)) return nullptr;
  static_cast<znLibrary *>(dst)->handle = nullptr;
  return dst;
}

static void *resolveSymbol(znLibrary *o, const char *name) {
  if (!o->handle) return nullptr;
  return znOS_resolveLibrarySymbol(o->handle, name);
}

static bool readAt(int fd, void *buf, size_t n, uint64_t at) {
  return pread(fd, buf, n, (off_t)at) == (ssize_t)n;
}

// A regular file with an ELF header of this machine's class and byte order
// whose size covers its program headers and every loadable segment. The
// loader maps what the headers name, and a mapping past the end of the file
// faults when touched.
static bool loadableFile(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const uint64_t size = (uint64_t)st.st_size;
  ElfW(Ehdr) eh;
  if (!readAt(fd, &eh, sizeof eh, 0) || memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return false;
  const unsigned char cls = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;
  const unsigned char order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  if (eh.e_ident[EI_CLASS] != cls || eh.e_ident[EI_DATA] != order) return false;
  if (eh.e_phnum > 0 && eh.e_phentsize != sizeof(ElfW(Phdr))) return false;
  if (eh.e_phoff > size || (uint64_t)eh.e_phnum * sizeof(ElfW(Phdr)) > size - eh.e_phoff) return false;
  for (unsigned i = 0; i < eh.e_phnum; i++) {
    ElfW(Phdr) ph;
    if (!readAt(fd, &ph, sizeof ph, eh.e_phoff + (uint64_t)i * sizeof ph)) return false;
    if (ph.p_type == PT_LOAD && (ph.p_offset > size || ph.p_filesz > size - ph.p_offset)) return false;
  }
  return true;
}

// A path (a name with a slash; a bare name is the loader's own search of the
// system's library folders) is handed to the loader only when it names a
// loadable file. It is opened without blocking, so a FIFO never stalls.
static bool mayLoad(const char *path) {
  if (!strchr(path, '/')) return true;
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = loadableFile(fd);
  ::close(fd);
  return ok;
}

// No path fails like a missing file: the loader would hand out the program
// itself for it.
static int load(znLibrary *o, const char *path) {
  ZN_ASSERT(!o->handle, "znLibrary::load - Trying to call load on an already initialized library");
  o->handle = path && mayLoad(path) ? znOS_loadLibrary(path) : nullptr;
  if (!o->handle) {
    ZN_DEBUG("Unable to load library %s\n", path ? path : "(null)");
    return 0;
  }
  ZN_DEBUG("Loaded library %s\n", path);
  return 1;
}

static void unload(znLibrary *o) {
  if (!o->handle) return;
  znOS_unloadLibrary(o->handle);
  o->handle = nullptr;
}

static int isLoaded(znLibrary *o) { return o->handle ? 1 : 0; }

static void install(znLibrary_VT *vt, znLibrary_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->resolveSymbol = resolveSymbol;
  vt->load = load;
  vt->unload = unload;
  vt->isLoaded = isLoaded;
}
