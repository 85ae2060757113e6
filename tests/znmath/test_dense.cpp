// Dense vectors and matrices: results, the printout's bytes, clones, streams
// and the checks on sizes and indices.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "zncore/zncore.h"
#include "znmath/znclassmap.h"
#include "zntest.h"

using Bytes = std::string;

namespace {

// The static makes freshDir run once, on the first call; the tests that write files then share
// that folder within a process.
std::string dir() {
  static std::string d = zntest::freshDir("dense");
  return d;
}

// The caller owns the returned vector and must release it with zn::unRef.
znVector *vec(std::initializer_list<float> v) {
  znVector *o = znVector_ctor(nullptr, 1);
  ZN_CALL(o, init, (int32_t)v.size());
  int32_t i = 0;
  for (float f : v) ZN_CALL(o, set, i++, f);
  return o;
}

std::vector<float> values(znVector *v) {
  std::vector<float> out;
  for (int32_t i = 0; i < v->size; i++) out.push_back(ZN_CALL(v, get, i));
  return out;
}

// A matrix from values in row order.
znMatrix *mat(int32_t rows, int32_t cols, std::initializer_list<float> v) {
  znMatrix *m = znMatrix_ctor(nullptr, 1);
  ZN_CALL(m, setSize, rows, cols);
  int32_t i = 0;
  for (float f : v) {
    // For three columns, value 4 goes to row 4 / 3 = 1, column 4 % 3 = 1. Elements without a value
    // stay at the zero setSize gave them, so an empty list makes a zero matrix.
    ZN_CALL(m, setRowCol, i / cols, i % cols, f);
    i++;
  }
  return m;
}

// A text and its terminating zero byte.
Bytes z(const char *s) { return Bytes(s) + '\0'; }

// Exposes the elements in memory order, column after column; the pointer is fetched anew for each
// use because setSize may replace the storage.
const float *storage(znMatrix *m) { return static_cast<const float *>(m->data->data); }

}  // namespace

TEST(DenseVector, InitScaleMaxAbsLengthDot) {
  znVector *v = znVector_ctor(nullptr, 1);
  EXPECT_EQ(v->elemsize, 4);
  EXPECT_EQ(ZN_CALL(v, maxAbs), 0.0f);  // empty
  ZN_CALL(v, init, 3);
  EXPECT_EQ(values(v), (std::vector<float>{0, 0, 0}));
  ZN_CALL(v, set, 0, 1);
  ZN_CALL(v, set, 1, -4);
  ZN_CALL(v, set, 2, 3);
  ZN_CALL(v, scale, 2);
  EXPECT_EQ(values(v), (std::vector<float>{2, -8, 6}));
  EXPECT_EQ(static_cast<float *>(v->data)[1], -8.0f);  // element i at index i
  EXPECT_EQ(ZN_CALL(v, maxAbs), 8.0f);
  // init of the same size zeroes too.
  ZN_CALL(v, init, 3);
  EXPECT_EQ(values(v), (std::vector<float>{0, 0, 0}));
  zn::unRef(v);

  znVector *a = vec({3, 4});
  EXPECT_EQ(ZN_CALL(a, length), 5.0f);
  znVector *b = vec({0.5f, -1, 7});  // longer than a: only a's count
  // 3 * 0.5 + 4 * -1 = -2.5; the 7 has no partner and is ignored.
  EXPECT_EQ(ZN_CALL(a, dot, b), -2.5f);
  // Accumulated in index order from 0: (1e8 + 1) - 1e8 loses the 1.
  znVector *c = vec({1e8f, 1, -1e8f}), *ones = vec({1, 1, 1});
  EXPECT_EQ(ZN_CALL(c, dot, ones), 0.0f);
  for (znVector *o : {a, b, c, ones}) zn::unRef(o);
}

TEST(DenseVector, StreamsAsAFloatArray) {
  znVector *v = vec({1, -2, 0.5f});
  std::string p = dir() + "/vec.bin";
  znFile *f = znFile_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "w"), 1);
  EXPECT_EQ(ZN_CALL(v, write, f), 1);
  ZN_CALL(f, close);
  float body[3] = {1, -2, 0.5f};
  // The stream is a four-byte count, low byte first, followed by the raw floats.
  EXPECT_EQ(zntest::readFile(p), Bytes("\3\0\0\0", 4) + Bytes((const char *)body, 12));
  ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "r"), 1);
  // Starts with one element, so read must change the size as well as the values.
  znVector *r = vec({9});
  EXPECT_EQ(ZN_CALL(r, read, f), 1);
  EXPECT_EQ(values(r), (std::vector<float>{1, -2, 0.5f}));
  for (znBaseClass *o : {(znBaseClass *)v, (znBaseClass *)r, (znBaseClass *)f}) zn::unRef(o);
}

TEST(DenseMatrix, CreatedEmptyAndSizedColumnMajor) {
  znMatrix *m = znMatrix_ctor(nullptr, 1);
  EXPECT_EQ(m->rows, 0);
  EXPECT_EQ(m->cols, 0);
  ASSERT_NE(m->data, nullptr);
  EXPECT_EQ(m->data->size, 0);
  ZN_CALL(m, setSize, 2, 3);
  ZN_CALL(m, setRowCol, 1, 2, 5);
  ASSERT_EQ(m->data->size, 6);
  // With two rows, (1, 2) is stored at 2 * 2 + 1 = 5.
  for (int i = 0; i < 6; i++) EXPECT_EQ(storage(m)[i], i == 5 ? 5.0f : 0.0f) << i;
  EXPECT_EQ(ZN_CALL(m, getRowCol, 1, 2), 5.0f);
  // Resizing zeroes every element.
  ZN_CALL(m, setSize, 3, 2);
  EXPECT_EQ(m->rows, 3);
  for (int i = 0; i < 6; i++) EXPECT_EQ(storage(m)[i], 0.0f);
  zn::unRef(m);
}

TEST(DenseMatrix, TransposeAndVecMul) {
  znMatrix *a = mat(2, 3,
                    {1, 2, 3,  //
                     4, 5, 6});
  const float want[6] = {1, 4, 2, 5, 3, 6};  // columns
  for (int i = 0; i < 6; i++) EXPECT_EQ(storage(a)[i], want[i]);
  znMatrix *t = znMatrix_ctor(nullptr, 1);
  // transpose writes into the target's existing size, so the target needs 3 x 2 beforehand; the
  // death test shows what a wrong size does.
  ZN_CALL(t, setSize, 3, 2);
  ZN_CALL(t, transpose, a);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 2; j++) EXPECT_EQ(ZN_CALL(t, getRowCol, i, j), ZN_CALL(a, getRowCol, j, i));

  znVector *x = vec({1, -1, 0.5f}), *y = vec({7, 7, 7});  // y longer than rows
  // Row 0 gives 1 - 2 + 1.5 = 0.5 and row 1 gives 4 - 5 + 3 = 2. The third element shows that y is
  // cleared over its full length and not just over the matrix's rows.
  ZN_CALL(a, vecMul, x, y);
  EXPECT_EQ(values(y), (std::vector<float>{0.5f, 2, 0}));  // y is zeroed first

  // Random sizes against a float reference in the same order.
  std::mt19937 g(5);
  std::uniform_real_distribution<float> u(-3, 3);
  znMatrix *m = znMatrix_ctor(nullptr, 1);
  ZN_CALL(m, setSize, 7, 5);
  std::vector<float> ref(35);
  for (int i = 0; i < 7; i++)
    for (int j = 0; j < 5; j++) ZN_CALL(m, setRowCol, i, j, ref[i * 5 + j] = u(g));
  znVector *v = vec({u(g), u(g), u(g), u(g), u(g)}), *out = vec({0, 0, 0, 0, 0, 0, 0});
  ZN_CALL(m, vecMul, v, out);
  for (int i = 0; i < 7; i++) {
    // Adds the products in column order, as vecMul must: float sums depend on the order, and the
    // check below asks for exact equality.
    float s = 0;
    for (int j = 0; j < 5; j++) s += ref[i * 5 + j] * ZN_CALL(v, get, j);
    EXPECT_EQ(ZN_CALL(out, get, i), s) << i;
  }
  for (znBaseClass *o : std::initializer_list<znBaseClass *>{a, t, x, y, m, v, out}) zn::unRef(o);
}

TEST(DenseMatrix, PrintWritesTheTableByteForByte) {
  znMatrix *m = mat(2, 2, {1, 0, 0, 1});
  std::string p = dir() + "/I.txt";
  EXPECT_EQ(ZN_CALL(m, print, "I", p.c_str()), 1);
  // Every text goes through the file's writeString, terminator included.
  EXPECT_EQ(zntest::readFile(p), z("Name: I - Num Row: 2, Num Col: 2\n\n") +  //
                                     z("[1.0000]") + z("[0.0000]") + "\n" +   //
                                     z("[0.0000]") + z("[1.0000]") + "\n");
  zn::unRef(m);

  m = mat(1, 3, {-2.5f, 0.00004f, 123.45678f});
  EXPECT_EQ(ZN_CALL(m, print, "row", p.c_str()), 1);
  // Four decimals with rounding: 0.00004 prints as 0.0000 and 123.45678 as 123.4568.
  EXPECT_EQ(zntest::readFile(p), z("Name: row - Num Row: 1, Num Col: 3\n\n") +  //
                                     z("[-2.5000]") + z("[0.0000]") + z("[123.4568]") + "\n");
  // A path that cannot be opened: 0 and no file.
  std::string bad = dir() + "/missing/x.txt";
  EXPECT_EQ(ZN_CALL(m, print, "row", bad.c_str()), 0);
  struct stat st;
  // stat must fail, which shows that the refused print left no file behind.
  EXPECT_NE(stat(bad.c_str(), &st), 0);
  zn::unRef(m);

  m = znMatrix_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(m, print, "empty", p.c_str()), 1);
  EXPECT_EQ(zntest::readFile(p), z("Name: empty - Num Row: 0, Num Col: 0\n\n"));
  zn::unRef(m);
}

TEST(DenseMatrix, CloneHasItsOwnElements) {
  znMatrix *m = mat(2, 2, {1, 2, 3, 4});
  znMatrix *c = zn::duplicate(m);
  ASSERT_NE(c, nullptr);
  // Separate storage lets the clone be changed and released while the original keeps its elements.
  ASSERT_NE(c->data, m->data);
  EXPECT_EQ(c->rows, 2);
  EXPECT_EQ(c->cols, 2);
  EXPECT_EQ(ZN_CALL(c, getRowCol, 1, 0), 3.0f);
  ZN_CALL(c, setRowCol, 1, 0, -3);
  EXPECT_EQ(ZN_CALL(m, getRowCol, 1, 0), 3.0f);
  zn::unRef(c);
  EXPECT_EQ(ZN_CALL(m, getRowCol, 1, 1), 4.0f);
  zn::unRef(m);
}

TEST(DenseMatrix, StreamsRowsColsAndElements) {
  znMatrix *m = mat(2, 3, {1, 2, 3, -4, 0.5f, 6});
  znBaseClass_CT *ops = zn::ops<znBaseClass>();
  // Runs the same round trip through a binary and a text file; the byte layout is checked for the
  // binary one.
  for (bool text : {false, true}) {
    std::string p = dir() + (text ? "/m.txt" : "/m.bin");
    znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "w"), 1);
    EXPECT_EQ(ZN_CALL(m, write, f), 1);
    // Writes the matrix a second time as an object, right after the plain record. The reads below
    // must follow the same order: read first, then readObject, which creates the object itself.
    EXPECT_EQ(ops->writeObject(znBaseClassClass_Instance(), m, f), 1);
    ZN_CALL(f, close);
    if (!text) {
      float body[6] = {1, -4, 2, 0.5f, 3, 6};
      // Rows 2, columns 3 and element count 6, then the elements by columns. Just the start of the
      // file is compared, because the object record follows.
      Bytes want = Bytes("\2\0\0\0\3\0\0\0\6\0\0\0", 12) + Bytes((const char *)body, 24);
      EXPECT_EQ(zntest::readFile(p).substr(0, want.size()), want);
    }
    ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "r"), 1);
    znMatrix *r = mat(1, 1, {9});
    EXPECT_EQ(ZN_CALL(r, read, f), 1);
    znBaseClass *o = ops->readObject(znBaseClassClass_Instance(), f);
    ASSERT_NE(o, nullptr);
    ASSERT_STREQ(zn::className(o), "znMatrix");
    for (znMatrix *x : {r, static_cast<znMatrix *>(o)}) {
      ASSERT_EQ(x->rows, 2);
      ASSERT_EQ(x->cols, 3);
      ASSERT_EQ(x->data->size, 6);
      EXPECT_EQ(memcmp(storage(x), storage(m), 24), 0) << text;
    }
    zn::unRef(o);
    zn::unRef(r);
    zn::unRef(f);
  }
  zn::unRef(m);
}

// A stream whose element count does not match rows x cols is refused and
// the matrix kept.
TEST(DenseMatrix, InconsistentStreamIsRefused) {
  // "count" claims 2 x 2 but holds three elements. "negative" has -1 rows and -1 columns, whose
  // product 1 matches its count, so the signs themselves must be checked. "short" ends after the
  // row count.
  struct {
    const char *what;
    Bytes bytes;
  } cases[] = {
      {"count", Bytes("\2\0\0\0\2\0\0\0\3\0\0\0", 12) + Bytes(12, '\0')},
      {"negative", Bytes("\xff\xff\xff\xff\xff\xff\xff\xff\1\0\0\0", 12) + Bytes(4, '\0')},
      {"short", Bytes("\1\0\0\0", 4)},
  };
  for (auto &c : cases) {
    std::string p = dir() + "/bad.bin";
    FILE *out = fopen(p.c_str(), "wb");
    fwrite(c.bytes.data(), 1, c.bytes.size(), out);
    fclose(out);
    znFile *f = znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "r"), 1);
    // Holds known values before the read, so the checks below can show that a refusal left size
    // and elements alone.
    znMatrix *m = mat(1, 2, {5, 6});
    EXPECT_EQ(ZN_CALL(m, read, f), 0) << c.what;
    EXPECT_EQ(m->rows, 1);
    EXPECT_EQ(m->cols, 2);
    EXPECT_EQ(ZN_CALL(m, getRowCol, 0, 1), 6.0f);
    zn::unRef(m);
    zn::unRef(f);
  }
}

TEST(DenseRegistry, BothClassesAreMadeByName) {
  for (const char *name : {"znVector", "znMatrix"}) {
    znBaseClass *o = znNewFromName(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_STREQ(zn::className(o), name);
    zn::unRef(o);
  }
  znVector *v = znVector_ctor(nullptr, 1);
  EXPECT_TRUE(zn::isA(v, "znFloatArray"));
  zn::unRef(v);
}

// EXPECT_DEATH runs its statement in a child process, so the objects here survive each failed
// assertion and are released at the end.
TEST(DenseDeath, IndicesAndSizesAreChecked) {
  znVector *v = vec({1, 2});
  znVector *s = vec({1});
  znMatrix *m = mat(2, 2, {1, 2, 3, 4});
  EXPECT_DEATH(ZN_CALL(v, get, 2), "zn_assert: znVector::get - index out of range");
  EXPECT_DEATH(ZN_CALL(v, set, -1, 0), "zn_assert: znVector::set - index out of range");
  EXPECT_DEATH(ZN_CALL(v, dot, s), "zn_assert: znVector::dot - second vector is shorter");
  // (2, 0) would be element 2 of the storage, inside it but outside the matrix.
  EXPECT_DEATH(ZN_CALL(m, getRowCol, 2, 0), "zn_assert: znMatrix::getRowCol - index out of range");
  EXPECT_DEATH(ZN_CALL(m, setRowCol, 0, 2, 1),
               "zn_assert: znMatrix::setRowCol - index out of range");
  // The matrix has two columns and s has one element, so the input vector is the one that is too
  // short.
  EXPECT_DEATH(ZN_CALL(m, vecMul, s, v), "zn_assert: znMatrix::vecMul - vector too short");
  EXPECT_DEATH(ZN_CALL(m, setSize, -1, 2), "zn_assert: znMatrix::setSize - invalid size");
  // 65536 * 65536 is 2^32, which does not fit into 32 bits and would wrap to 0, so the product
  // alone cannot reveal the bad size.
  EXPECT_DEATH(ZN_CALL(m, setSize, 65536, 65536), "zn_assert: znMatrix::setSize - invalid size");
  znMatrix *t = mat(3, 2, {});
  // The transpose of 3 x 2 needs 2 x 3, but m is 2 x 2. The message names setRowCol because the
  // check that stops it is the one on each element written.
  EXPECT_DEATH(ZN_CALL(m, transpose, t), "zn_assert: znMatrix::setRowCol - index out of range");
  for (znBaseClass *o : std::initializer_list<znBaseClass *>{v, s, m, t}) zn::unRef(o);
}
