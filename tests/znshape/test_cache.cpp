// The cache file: its states in a temporary folder (absent, own, foreign,
// cleared, renamed, cloned), the path rule and the shape's cache operations.
// No file is lost that the cache did not create.
#include <sys/stat.h>

#include "shapetest.h"

namespace {

struct CacheTest : testing::Test {
  std::string dir;
  znObject *owner = nullptr, *other = nullptr;

  void SetUp() override {
    dir = zntest::freshDir(std::string("cache_") +
                           testing::UnitTest::GetInstance()->current_test_info()->name());
    owner = znObject_ctor(nullptr, 1);
    other = znObject_ctor(nullptr, 1);
    ASSERT_NE(owner->uid, other->uid);
  }
  void TearDown() override {
    zn::unRef(owner);
    zn::unRef(other);
  }

  znCache *cache(const char *name, const std::string &path = "") {
    znCache *c = znCache_ctor(nullptr, 1);
    ZN_CALL(c, zncc_setpath, (path.empty() ? dir : path).c_str());
    ZN_CALL(c, zncc_setfilename, name);
    return c;
  }
  std::string file(const std::string &name) const { return dir + "/" + name; }
  static bool exists(const std::string &p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
  }
  static void put(const std::string &p, const std::string &bytes) {
    FILE *f = fopen(p.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  static std::string header(uint32_t owner, uint32_t frames) {
    uint32_t h[2] = {owner, frames};
    return std::string(reinterpret_cast<const char *>(h), 8);
  }
};

}  // namespace

TEST_F(CacheTest, FreshCache) {
  znCache *c = znCache_ctor(nullptr, 1);
  EXPECT_EQ(c->ownerId, 0xffffffffu);
  EXPECT_EQ(c->frameCount, 0xffffffffu);
  EXPECT_EQ(c->enabled, 1);
  EXPECT_EQ(c->validated, 0);
  EXPECT_STREQ(c->filename, "");
  EXPECT_STREQ(c->path, "");
  zn::unRef(c);
}

// Absent: created with (owner, 0), not validated, deleted at destroy.
TEST_F(CacheTest, AbsentFileIsCreatedAndDeleted) {
  znCache *c = cache("a.cache");
  EXPECT_EQ(ZN_CALL(c, zncc_open, owner), 1);
  EXPECT_EQ(c->validated, 0);
  EXPECT_EQ(zntest::readFile(file("a.cache")), header(owner->uid, 0));
  zn::unRef(c);
  EXPECT_FALSE(exists(file("a.cache")));
}

// Own and foreign: validated either way, so the file survives; a foreign
// one resets the header words.
TEST_F(CacheTest, OwnAndForeignFilesSurvive) {
  put(file("own.cache"), header(owner->uid, 7));
  znCache *own = cache("own.cache");
  EXPECT_EQ(ZN_CALL(own, zncc_open, owner), 1);
  EXPECT_EQ(own->validated, 1);
  EXPECT_EQ(own->frameCount, 7u);
  znCache *foreign = cache("own.cache");
  EXPECT_EQ(ZN_CALL(foreign, zncc_open, other), 0);
  EXPECT_EQ(foreign->validated, 1);
  EXPECT_EQ(foreign->frameCount, 0u);
  EXPECT_EQ(foreign->ownerId, 0xffffffffu);
  zn::unRef(own);
  zn::unRef(foreign);
  EXPECT_EQ(zntest::readFile(file("own.cache")), header(owner->uid, 7));
}

// Clearing: an accepted or created file becomes (owner, 0); an absent file
// is created; an existing file never accepted is left alone.
TEST_F(CacheTest, ClearRewritesOnlyItsOwnFile) {
  put(file("mine.cache"), header(owner->uid, 5) + "frames");
  znCache *mine = cache("mine.cache");
  ZN_CALL(mine, zncc_open, owner);
  EXPECT_EQ(ZN_CALL(mine, zncc_clear, 0), 1);
  EXPECT_EQ(zntest::readFile(file("mine.cache")), header(owner->uid, 0));

  put(file("theirs.cache"), header(other->uid, 5));
  znCache *foreign = cache("theirs.cache");
  EXPECT_EQ(ZN_CALL(foreign, zncc_open, owner), 0);
  EXPECT_EQ(ZN_CALL(foreign, zncc_clear, 0), 0);
  znCache *unopened = cache("theirs.cache");
  EXPECT_EQ(ZN_CALL(unopened, zncc_clear, 0), 0);
  EXPECT_EQ(zntest::readFile(file("theirs.cache")), header(other->uid, 5));

  znCache *fresh = cache("new.cache");
  EXPECT_EQ(ZN_CALL(fresh, zncc_clear, 0), 1);
  EXPECT_EQ(zntest::readFile(file("new.cache")), header(0xffffffffu, 0));
  for (znCache *c : {mine, foreign, unopened, fresh}) zn::unRef(c);
  EXPECT_TRUE(exists(file("mine.cache")));
  EXPECT_TRUE(exists(file("theirs.cache")));
  EXPECT_FALSE(exists(file("new.cache")));
}

// Renaming within the folder: never over an existing file, never for an
// empty name; an empty folder means the working directory.
TEST_F(CacheTest, RenameMovesWithinThePath) {
  znCache *c = cache("a.cache");
  ZN_CALL(c, zncc_open, owner);
  EXPECT_EQ(ZN_CALL(c, zncc_rename, "b.cache"), 1);
  EXPECT_STREQ(c->filename, "b.cache");
  EXPECT_FALSE(exists(file("a.cache")));
  EXPECT_TRUE(exists(file("b.cache")));
  EXPECT_EQ(ZN_CALL(c, zncc_rename, ""), 0);
  EXPECT_EQ(ZN_CALL(c, zncc_rename, nullptr), 0);
  put(file("taken.cache"), "keep");
  EXPECT_EQ(ZN_CALL(c, zncc_rename, "taken.cache"), 0);
  EXPECT_EQ(zntest::readFile(file("taken.cache")), "keep");
  EXPECT_STREQ(c->filename, "b.cache");
  zn::unRef(c);  // the created file moved with the cache and goes
  EXPECT_FALSE(exists(file("b.cache")));
  EXPECT_TRUE(exists(file("taken.cache")));

  znCache *here = cache("here.cache", ".");
  ZN_CALL(here, zncc_setpath, "");
  char buf[ZN_CACHE_PATH_SIZE];
  EXPECT_STREQ(ZN_CALL(here, zncc_getfullpath, buf), "here.cache");
  EXPECT_EQ(ZN_CALL(here, zncc_open, owner), 1);
  EXPECT_EQ(ZN_CALL(here, zncc_rename, "there.cache"), 1);
  EXPECT_TRUE(exists("there.cache"));
  zn::unRef(here);
  EXPECT_FALSE(exists("there.cache"));
}

// Clones and assigned caches name the same file but never delete it.
TEST_F(CacheTest, CopiesDoNotDeleteTheFile) {
  znCache *c = cache("a.cache");
  ZN_CALL(c, zncc_open, owner);
  znCache *copy = zn::duplicate(c);
  EXPECT_STREQ(copy->filename, "a.cache");
  EXPECT_EQ(copy->ownerId, owner->uid);
  znCache *assigned = znCache_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(assigned), assign, c), 1);
  EXPECT_STREQ(assigned->path, c->path);
  EXPECT_EQ(ZN_CALL(copy, zncc_clear, 0), 0);
  zn::unRef(copy);
  zn::unRef(assigned);
  EXPECT_TRUE(exists(file("a.cache")));
  zn::unRef(c);
  EXPECT_FALSE(exists(file("a.cache")));
}

// A cache pointed at another file after it created its own deletes neither.
TEST_F(CacheTest, RenamedFieldsForgetTheCreatedFile) {
  put(file("other.cache"), "precious");
  znCache *c = cache("mine.cache");
  ZN_CALL(c, zncc_open, owner);
  ZN_CALL(c, zncc_setfilename, "other.cache");
  zn::unRef(c);
  EXPECT_EQ(zntest::readFile(file("other.cache")), "precious");
  EXPECT_TRUE(exists(file("mine.cache")));
}

// An empty name deletes nothing (not even an empty folder), and names are
// cut to their buffers and zero-filled.
TEST_F(CacheTest, EmptyAndLongNames) {
  std::string sub = file("sub");
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  znCache *c = cache("", sub);
  EXPECT_EQ(ZN_CALL(c, zncc_open, owner), 0);
  char buf[ZN_CACHE_PATH_SIZE];
  EXPECT_STREQ(ZN_CALL(c, zncc_getfullpath, buf), "");
  EXPECT_EQ(ZN_CALL(c, zncc_getfullpath, nullptr), nullptr);
  c->validated = 0;
  c->created = 1;
  zn::unRef(c);
  EXPECT_TRUE(exists(sub));

  std::string longName(300, 'n'), longPath(600, 'p');
  znCache *l = znCache_ctor(nullptr, 1);
  memset(l->filename, 'x', sizeof l->filename);
  ZN_CALL(l, zncc_setfilename, longName.c_str());
  EXPECT_EQ(std::string(l->filename), longName.substr(0, 127));
  ZN_CALL(l, zncc_setfilename, "ab");
  EXPECT_EQ(std::string(l->filename, sizeof l->filename), std::string("ab") + std::string(126, '\0'));
  ZN_CALL(l, zncc_setpath, longPath.c_str());
  EXPECT_EQ(strlen(l->path), 511u);
  ZN_CALL(l, zncc_setfilename, longName.c_str());
  EXPECT_STREQ(ZN_CALL(l, zncc_getfullpath, buf), "");  // does not fit
  EXPECT_EQ(ZN_CALL(l, zncc_open, owner), 0);
  zn::unRef(l);
}

// The shape's side: its own copies of name and path, and hooks answering 0.
TEST_F(CacheTest, ShapeOperations) {
  znShape *s = znShape_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(s, setCachePath, dir.c_str()), 1);
  EXPECT_EQ(ZN_CALL(s, setCacheFilename, "shape.cache"), 1);
  EXPECT_STREQ(s->cacheFilename, "shape.cache");
  EXPECT_STREQ(s->cache->filename, "shape.cache");
  EXPECT_STREQ(s->cachePath, dir.c_str());
  EXPECT_EQ(ZN_CALL(s, openCache), 0);
  EXPECT_FALSE(exists(file("shape.cache")));
  EXPECT_EQ(ZN_CALL(s, loadCache, 0, 0.0f, 0.0f), 0);
  EXPECT_EQ(ZN_CALL(s, saveCache, 0), 0);
  s->cache->enabled = 0;
  EXPECT_EQ(ZN_CALL(s, saveCache, 0), 0);
  EXPECT_EQ(ZN_CALL(s, truncateCache, 0), 0);
  EXPECT_EQ(ZN_CALL(s, clearCache, 3), 1);
  EXPECT_EQ(zntest::readFile(file("shape.cache")).size(), 8u);
  EXPECT_EQ(ZN_CALL(s, setCacheFilename, nullptr), 1);
  EXPECT_STREQ(s->cacheFilename, "");
  EXPECT_STREQ(s->cache->filename, "");
  EXPECT_EQ(ZN_CALL(s, clearCache, 0), 0);
  zn::unRef(s);
  EXPECT_TRUE(exists(file("shape.cache")));  // no longer named by the cache
}
