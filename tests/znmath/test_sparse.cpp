// The sparse block matrix, its row array and the block vector.
#include <gtest/gtest.h>

#include "test_sparse_helpers.h"
#include "zntest.h"

namespace {

using sp::Dense;

// Returns an n x n block matrix that holds no blocks yet. The caller owns it and gives it back
// with zn::unRef, as the tests do at their ends.
znSparseMatrix3 *matrix(int32_t n) {
  znSparseMatrix3 *m = znSparseMatrix3_ctor(nullptr, 1);
  ZN_CALL(m, init, n);
  return m;
}

// Builds a block vector from a flat list, three floats to an element. The list length must be a
// multiple of three: the size is rounded down while the loop copies the whole list, so four floats
// would give one element and a write past it.
znSparseVector3 *vec(std::initializer_list<float> v) {
  znSparseVector3 *o = znSparseVector3_ctor(nullptr, 1);
  ZN_CALL(o, init, (int32_t)(v.size() / 3));
  float *f = static_cast<float *>(o->data);
  for (float x : v) *f++ = x;
  return o;
}

// Nothing is filled in here: the zeros come from init, which InitAndEmpty checks on storage that
// held another value.
znSparseVector3 *zeros(int32_t n) {
  znSparseVector3 *o = znSparseVector3_ctor(nullptr, 1);
  ZN_CALL(o, init, n);
  return o;
}

// Compares exactly, without a tolerance, so expected values must be ones that single precision
// reproduces. Only as many floats as the list holds are read; anything after them goes unchecked,
// and data must point to at least that many.
testing::AssertionResult floatsAre(const void *data, std::initializer_list<float> want) {
  const float *f = static_cast<const float *>(data);
  int i = 0;
  for (float w : want) {
    // The negated equality makes a NaN fail, since NaN equals nothing. The sign test tells 0 from
    // -0, which == treats as equal.
    if (!(f[i] == w) || std::signbit(f[i]) != std::signbit(w))
      return testing::AssertionFailure() << "float " << i << " is " << f[i] << ", not " << w;
    ++i;
  }
  return testing::AssertionSuccess();
}

// A text piece as writeString puts it: followed by its zero byte.
std::string piece(const std::string &s) { return s + std::string(1, '\0'); }

// Each value is its flat index plus one, and the block is not symmetric, so a transposed read
// shows at once: the first column is 1, 4, 7 when read row-major and 1, 2, 3 when read
// column-major.
const znMatrix3 SEQ = {1, 2, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

TEST(Matrix3Array, ElementsByValueComparedBytewise) {
  znMatrix3Array *a = znMatrix3Array_ctor(nullptr, 1);
  // Nine 4-byte floats take 36 bytes and the column number the other 4, which leaves no padding to
  // disturb a bytewise comparison.
  EXPECT_EQ(a->elemsize, 40);
  EXPECT_EQ(a->byref, 0u);
  EXPECT_EQ(a->elemctor, nullptr);
  znMatrix3Element e{}, f{};
  memcpy(e.block, SEQ, sizeof SEQ);
  e.col = 3;
  f = e;
  EXPECT_EQ(a->cmpf(&e, &f), 0);
  f.col = 4;
  EXPECT_NE(a->cmpf(&e, &f), 0);
  ZN_CALL(a, pushBack, &e);
  // The search goes by content: f has the same block as e and differs only in its column, yet it
  // is not found.
  EXPECT_NE(ZN_CALL(a, find, &e), nullptr);
  EXPECT_EQ(ZN_CALL(a, find, &f), nullptr);
  EXPECT_STREQ(zn::className(a), "znMatrix3Array");
  zn::unRef(a);
}

// The znM3_ functions and the printouts read (r, c) at 3c + r; vecMul and
// the vector filter read it at 3r + c.
TEST(SparseMatrix3, TwoBlockConventions) {
  znSparseMatrix3 *m = matrix(1);
  ZN_CALL(m, setRowCol, SEQ, 0, 0);
  znSparseVector3 *e0 = vec({1, 0, 0}), *e1 = vec({0, 1, 0}), *out = zeros(1);
  // A unit vector picks out one column of the block. With element (r, c) at 3r + c, e0 selects the
  // flat indices 0, 3 and 6, hence 1, 4, 7.
  ZN_CALL(m, vecMul, e0, out);
  EXPECT_TRUE(floatsAre(out->data, {1, 4, 7}));  // column 0, read row-major
  ZN_CALL(m, vecMul, e1, out);
  EXPECT_TRUE(floatsAre(out->data, {2, 5, 8}));
  float v[3] = {1, 0, 0}, w[3];
  znM3_vecMul(SEQ, v, w);
  EXPECT_TRUE(floatsAre(w, {1, 2, 3}));  // column 0, read column-major

  ZN_CALL(e0, filter, m, out);
  EXPECT_TRUE(floatsAre(out->data, {1, 4, 7}));

  ASSERT_EQ(ZN_CALL(m, print, "seq", "conv.txt"), 1);
  // Each header text and each block's part of a grid line carries its own zero byte, while the
  // newline that ends a grid line has none. Grid line r shows the flat indices r, 3 + r and 6 + r,
  // so the first one reads 1, 4, 7. The last lone newline closes the row of blocks.
  std::string want = piece("znMatrix: seq\n") + piece("Size: 1x1 = 1\n") +
                     piece("Allocated elements: 1\n\n") +
                     piece("[1.000000][4.000000][7.000000] ") + "\n" +
                     piece("[2.000000][5.000000][8.000000] ") + "\n" +
                     piece("[3.000000][6.000000][9.000000] ") + "\n" + "\n";
  EXPECT_EQ(zntest::readFile("conv.txt"), want);
  zn::unRef(e0);
  zn::unRef(e1);
  zn::unRef(out);
  zn::unRef(m);
}

TEST(SparseMatrix3, StorageRules) {
  znSparseMatrix3 *m = znSparseMatrix3_ctor(nullptr, 1);
  // Before init the size is -1, which keeps an uninitialised matrix distinct from one of size 0.
  EXPECT_EQ(m->matrixsize, -1);
  EXPECT_EQ(m->numelements, 0);
  EXPECT_EQ(ZN_CALL(m, init, 3), 1);
  EXPECT_EQ(m->rowcolsize, 3);
  EXPECT_EQ(m->matrixsize, 9);
  EXPECT_EQ(m->rows->size, 3);
  // Looking up a position without a block gives nullptr, and the check after it shows that the
  // lookup does not create the row array either.
  EXPECT_EQ(ZN_CALL(m, getRowCol, 1, 1), nullptr);
  EXPECT_EQ(zn::sm3Row(m, 1), nullptr);

  // Overwrite in place, append at a new column, keep insertion order.
  znMatrix3 a = {1, 1, 1, 1, 1, 1, 1, 1, 1}, b = {2, 0, 0, 0, 2, 0, 0, 0, 2};
  float *p = ZN_CALL(m, setRowCol, a, 1, 2);
  EXPECT_EQ(m->numelements, 1);
  // The block at (1, 2) exists already, so both calls give the same address whichever argument is
  // evaluated first.
  EXPECT_EQ(ZN_CALL(m, setRowCol, b, 1, 2), ZN_CALL(m, getRowCol, 1, 2));
  EXPECT_EQ(m->numelements, 1);
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 1, 2), {2, 0, 0, 0, 2, 0, 0, 0, 2}));
  (void)p;
  ZN_CALL(m, setRowCol, a, 1, 0);
  EXPECT_EQ(m->numelements, 2);
  znMatrix3Array *row = zn::sm3Row(m, 1);
  ASSERT_EQ(row->size, 2);
  // Elements stay in the order they were inserted, not sorted by column: column 2 came first and
  // keeps index 0.
  EXPECT_EQ(zn::sm3Elements(row)[0].col, 2);
  EXPECT_EQ(zn::sm3Elements(row)[1].col, 0);

  // identity keeps the blocks off the diagonal.
  ZN_CALL(m, identity);
  // The two blocks in row 1 are off the diagonal and stay; three diagonal blocks join them, which
  // makes 5.
  EXPECT_EQ(m->numelements, 5);
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 1, 0), {1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 2, 2), {1, 0, 0, 0, 1, 0, 0, 0, 1}));

  // addElement and subElement at an empty position: a copy, a negation.
  ZN_CALL(m, addElement, SEQ, 0, 1);
  ZN_CALL(m, subElement, SEQ, 2, 0);
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 0, 1), {1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 2, 0), {-1, -2, -3, -4, -5, -6, -7, -8, -9}));
  ZN_CALL(m, addElement, SEQ, 0, 1);
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 0, 1), {2, 4, 6, 8, 10, 12, 14, 16, 18}));
  ZN_CALL(m, subElement, b, 0, 1);
  // Only the diagonal of b is nonzero, so just the flat indices 0, 4 and 8 drop by 2: 2 to 0, 10
  // to 8 and 18 to 16.
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 0, 1), {0, 4, 6, 8, 8, 12, 14, 16, 16}));
  // The 5 blocks so far plus the new ones at (0, 1) and (2, 0). The later add and subtract at (0,
  // 1) changed a block that was there and added none.
  EXPECT_EQ(m->numelements, 7);

  // A block added from the row's own storage survives the row's growth.
  ZN_CALL(m, subElement, ZN_CALL(m, getRowCol, 0, 1), 0, 2);
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 0, 2), {0, -4, -6, -8, -8, -12, -14, -16, -16}));

  // zero keeps the structure; empty keeps the row arrays.
  ZN_CALL(m, zero);
  EXPECT_EQ(m->numelements, 8);
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 1, 0), {0, 0, 0, 0, 0, 0, 0, 0, 0}));
  znMatrix3Array *kept = zn::sm3Row(m, 1);
  ZN_CALL(m, empty);
  EXPECT_EQ(m->numelements, 0);
  EXPECT_EQ(m->rowcolsize, 3);
  EXPECT_EQ(zn::sm3Row(m, 1), kept);
  EXPECT_EQ(kept->size, 0);

  // init with the same n keeps the emptied rows; with another n drops them.
  ZN_CALL(m, setRowCol, a, 1, 1);
  ZN_CALL(m, init, 3);
  EXPECT_EQ(zn::sm3Row(m, 1), kept);
  EXPECT_EQ(kept->size, 0);
  ZN_CALL(m, setRowCol, a, 1, 1);
  ZN_CALL(m, init, 2);
  EXPECT_EQ(zn::sm3Row(m, 1), nullptr);
  EXPECT_EQ(m->numelements, 0);
  EXPECT_EQ(m->matrixsize, 4);
  zn::unRef(m);
}

TEST(SparseMatrix3, ScaleAndReciprocal) {
  znSparseMatrix3 *m = matrix(2);
  // The entries of t try the edges of the inversion: tiny values, a negative one, zeros and a NaN.
  znMatrix3 d = {2, 0, 0, 0, 4, 0, 0, 0, 0}, t = {1e-20f, -0.5f, 1e-16f, 0, 0, 0, 0, 0, NAN};
  ZN_CALL(m, setRowCol, d, 0, 0);
  ZN_CALL(m, setRowCol, t, 1, 0);
  ZN_CALL(m, reciprocal);
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 0, 0), {0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0}));
  const float *r = ZN_CALL(m, getRowCol, 1, 0);
  EXPECT_EQ(r[0], 1e-20f);
  // The threshold applies to the magnitude: -0.5 is below it as a signed number but is still
  // inverted, to -2.
  EXPECT_EQ(r[1], -2.0f);
  EXPECT_EQ(r[2], 1e-16f);  // not above the threshold
  EXPECT_TRUE(std::isnan(r[8]));
  ZN_CALL(m, scale, -2.0f);
  // Zero times -2 is -0, and floatsAre compares signs, so the zeros must be written as negative
  // here.
  EXPECT_TRUE(floatsAre(ZN_CALL(m, getRowCol, 0, 0), {-1, -0.f, -0.f, -0.f, -0.5f, -0.f, -0.f, -0.f, -0.f}));
  zn::unRef(m);
}

// vecMul, add and sub against the dense matrices they stand for, with
// non-symmetric blocks, empty rows and rows filled out of column order.
TEST(SparseMatrix3, ProductsAgainstDense) {
  const int n = 6;
  sp::Rng g(42);
  // Draws from the shared generator, so the second matrix continues the sequence and gets other
  // values than the first. The blocks go in exactly in the order of the pattern, which is how rows
  // come to be out of column order.
  auto randomMatrix = [&](const std::vector<std::pair<int, int>> &pattern) {
    znSparseMatrix3 *m = matrix(n);
    for (auto [i, j] : pattern) {
      znMatrix3 b;
      for (float &x : b) x = (float)g.next();
      ZN_CALL(m, setRowCol, b, i, j);
    }
    return m;
  };
  znSparseMatrix3 *a = randomMatrix({{0, 0}, {0, 3}, {1, 5}, {1, 1}, {1, 0}, {3, 3}, {4, 2}, {5, 5}});
  znSparseMatrix3 *b = randomMatrix({{0, 3}, {1, 2}, {2, 2}, {2, 4}, {4, 2}, {4, 4}, {5, 0}});
  znSparseVector3 *v = zeros(n), *out = zeros(n);
  std::vector<double> vd(3 * n);
  // Rounding to float before widening makes vd hold exactly what fill stores in v, so both
  // products start from the same input.
  for (double &x : vd) x = (double)(float)g.next();
  sp::fill(v, vd);

  ZN_CALL(a, vecMul, v, out);
  // vecMul works in single precision and the reference in double, so the results agree only to
  // within rounding.
  EXPECT_LT(sp::relErr(sp::toDouble(out), sp::mul(sp::dense(a), vd)), 1e-6);
  // The offset of 6 skips the three floats each of rows 0 and 1.
  EXPECT_TRUE(floatsAre(static_cast<float *>(out->data) + 6, {0, 0, 0}));  // row 2 is empty

  Dense da = sp::dense(a), db = sp::dense(b);
  znSparseMatrix3 *s = znSparseMatrix3_ctor(nullptr, 1), *d = znSparseMatrix3_ctor(nullptr, 1);
  ZN_CALL(s, add, a, b);
  ZN_CALL(d, sub, a, b);
  Dense ds = sp::dense(s), dd = sp::dense(d);
  // One single-precision operation per element: exactly the rounded sum.
  for (int r = 0; r < 3 * n; ++r)
    for (int c = 0; c < 3 * n; ++c) {
      // The dense copies hold floats widened to double. Adding two of them in double and rounding
      // once gives the same float as a single-precision addition, so equality can be exact.
      ASSERT_EQ((float)ds(r, c), (float)(da(r, c) + db(r, c))) << r << "," << c;
      ASSERT_EQ((float)dd(r, c), (float)(da(r, c) - db(r, c))) << r << "," << c;
    }
  // The operands have 8 and 7 blocks and share the positions (0, 3) and (4, 2), so the result has
  // 8 + 7 - 2 = 13.
  EXPECT_EQ(s->numelements, 13);
  EXPECT_EQ(d->numelements, 13);
  // Row 2: a has none, so the result holds b's blocks negated, in b's order.
  znMatrix3Array *row2 = zn::sm3Row(d, 2);
  ASSERT_EQ(row2->size, 2);
  EXPECT_EQ(zn::sm3Elements(row2)[0].col, 2);
  EXPECT_EQ(zn::sm3Elements(row2)[0].block[1], -ZN_CALL(b, getRowCol, 2, 2)[1]);
  // Row 1: a copy of a's row, then b's new column appended.
  znMatrix3Array *row1 = zn::sm3Row(s, 1);
  // a's row 1 has the columns 5, 1, 0. Of b's row only column 2 is new, so it lands at index 3.
  ASSERT_EQ(row1->size, 4);
  EXPECT_EQ(zn::sm3Elements(row1)[3].col, 2);
  EXPECT_NE(row1, zn::sm3Row(a, 1));

  // Operands without blocks: a copy of the other one (negated for sub).
  znSparseMatrix3 *none = matrix(n);
  // s and d still hold the previous results, so this also checks that add and sub replace the old
  // contents of their target.
  ZN_CALL(s, add, none, b);
  ZN_CALL(d, sub, none, b);
  Dense ds2 = sp::dense(s), dd2 = sp::dense(d);
  for (int k = 0; k < 9 * n * n; ++k) {
    ASSERT_EQ(ds2.a[k], db.a[k]);
    ASSERT_EQ(dd2.a[k], -db.a[k]);
  }
  ZN_CALL(d, sub, b, none);
  EXPECT_EQ(sp::dense(d).a, db.a);

  // The empty matrix gives an all-zero product.
  ZN_CALL(out, setElement, 0, std::vector<float>{5, 5, 5}.data());
  ZN_CALL(none, vecMul, v, out);
  EXPECT_EQ(sp::maxAbs(sp::toDouble(out)), 0.0);

  for (auto *o : {a, b, s, d, none}) zn::unRef(o);
  zn::unRef(v);
  zn::unRef(out);
}

TEST(SparseMatrix3, CopyAndCloneAreDeep) {
  znSparseMatrix3 *a = matrix(3);
  ZN_CALL(a, setRowCol, SEQ, 0, 2);
  ZN_CALL(a, setRowCol, SEQ, 2, 2);
  // The target starts with another size and a block in row 1, which a does not have, so copy must
  // resize it and drop the old row.
  znSparseMatrix3 *c = matrix(5);
  ZN_CALL(c, setRowCol, SEQ, 1, 1);
  ZN_CALL(c, copy, a);
  EXPECT_EQ(c->rowcolsize, 3);
  EXPECT_EQ(c->numelements, 2);
  EXPECT_EQ(zn::sm3Row(c, 1), nullptr);
  EXPECT_NE(zn::sm3Row(c, 0), zn::sm3Row(a, 0));
  EXPECT_EQ(sp::dense(c).a, sp::dense(a).a);

  znSparseMatrix3 *k = zn::duplicate(a);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->refcnt, 1);
  EXPECT_NE(k->rows, a->rows);
  EXPECT_EQ(zn::sm3Row(k, 1), nullptr);
  EXPECT_EQ(k->numelements, 2);
  // A count of 1 means that the clone alone holds its row array; a row shared with a would be
  // changed by the scale below.
  EXPECT_EQ(zn::sm3Row(k, 0)->refcnt, 1);
  ZN_CALL(k, scale, 2.0f);
  EXPECT_EQ(ZN_CALL(a, getRowCol, 0, 2)[8], 9.0f);
  EXPECT_EQ(ZN_CALL(k, getRowCol, 0, 2)[8], 18.0f);
  for (auto *o : {a, c, k}) zn::unRef(o);
}

// The bytes of both printouts: each text piece with its zero byte, grid
// line ends as single bytes, missing blocks printed as zeros.
TEST(SparseMatrix3, PrintoutsByteForByte) {
  znSparseMatrix3 *m = matrix(2);
  znMatrix3 b = {0, 0.5f, 0, 0, 0, 0, -2, 0, 0};
  ZN_CALL(m, setRowCol, b, 0, 0);
  ZN_CALL(m, identity);
  ZN_CALL(m, setRowCol, SEQ, 1, 0);
  ASSERT_EQ(ZN_CALL(m, print, "M", "print.txt"), 1);
  ASSERT_EQ(ZN_CALL(m, printLayout, "M", "layout.txt"), 1);
  // One grid line of a matrix two blocks wide: a piece for each block, then a newline without a
  // zero byte.
  auto line = [](const char *a, const char *b) { return piece(a) + piece(b) + "\n"; };
  // The three blocks are (0, 0), (1, 1) and (1, 0). identity has replaced b at (0, 0), and the
  // missing (0, 1) prints as zeros without being counted.
  std::string want = piece("znMatrix: M\n") + piece("Size: 2x2 = 4\n") +
                     piece("Allocated elements: 3\n\n") +
                     line("[1.000000][0.000000][0.000000] ", "[0.000000][0.000000][0.000000] ") +
                     line("[0.000000][1.000000][0.000000] ", "[0.000000][0.000000][0.000000] ") +
                     line("[0.000000][0.000000][1.000000] ", "[0.000000][0.000000][0.000000] ") + "\n" +
                     line("[1.000000][4.000000][7.000000] ", "[1.000000][0.000000][0.000000] ") +
                     line("[2.000000][5.000000][8.000000] ", "[0.000000][1.000000][0.000000] ") +
                     line("[3.000000][6.000000][9.000000] ", "[0.000000][0.000000][1.000000] ") + "\n";
  EXPECT_EQ(zntest::readFile("print.txt"), want);

  // The layout: 1 where the magnitude is above 0.
  ZN_CALL(m, setRowCol, b, 0, 0);
  // This second call writes to the same file as the one above, and the comparison below expects
  // only its own output, so the file is replaced and not appended to.
  ZN_CALL(m, printLayout, "L", "layout.txt");
  // In b, -2 at flat index 6 shows as the 1 at the end of the first line, and 0.5 at index 1 as
  // the 1 that starts the second.
  std::string lay = piece("znMatrix Layout: L\n") + piece("Size: 2x2 = 4\n") +
                    piece("Allocated elements: 3\n\n") + line("[0][0][1] ", "[0][0][0] ") +
                    line("[1][0][0] ", "[0][0][0] ") + line("[0][0][0] ", "[0][0][0] ") + "\n" +
                    line("[1][1][1] ", "[1][0][0] ") + line("[1][1][1] ", "[0][1][0] ") +
                    line("[1][1][1] ", "[0][0][1] ") + "\n";
  EXPECT_EQ(zntest::readFile("layout.txt"), lay);

  // A file that cannot be opened gives 0 as the result, not a stop.
  EXPECT_EQ(ZN_CALL(m, print, "M", "no/such/dir/x.txt"), 0);
  EXPECT_EQ(ZN_CALL(m, printLayout, "M", "no/such/dir/x.txt"), 0);
  zn::unRef(m);
}

TEST(SparseMatrix3DeathTest, MisuseStops) {
  znSparseMatrix3 *a = matrix(2), *b = matrix(3), *r = znSparseMatrix3_ctor(nullptr, 1);
  // EXPECT_DEATH runs its statement in a child process, so the objects here stay intact and are
  // released normally at the end.
  EXPECT_DEATH(ZN_CALL(r, add, a, b), "znSparseMatrix3::add - row size differ from col size");
  EXPECT_DEATH(ZN_CALL(r, sub, a, b), "znSparseMatrix3::add - row size differ from col size");
  EXPECT_DEATH(ZN_CALL(a, getRowCol, 2, 0), "znArray::getAt - index out of range");
  EXPECT_DEATH(ZN_CALL(a, setRowCol, SEQ, -1, 0), "znArray::getAt - index out of range");
  // The column has a check of its own, because it is stored as a value in the row and is not an
  // index into an array, as the row number is.
  EXPECT_DEATH(ZN_CALL(a, setRowCol, SEQ, 0, 2), "znSparseMatrix3::setRowCol - col out of range");
  EXPECT_DEATH(ZN_CALL(a, add, a, a), "znSparseMatrix3::add - result is an operand");
  znSparseVector3 *v = zeros(1), *w = zeros(2);
  EXPECT_DEATH(ZN_CALL(a, vecMul, v, w), "znSparseMatrix3::vecMul - vector shorter than the matrix");
  // The product cannot be formed in place, since a later row may still need the elements of v that
  // an earlier row would overwrite.
  EXPECT_DEATH(ZN_CALL(a, vecMul, w, w), "znSparseMatrix3::vecMul - out is v");
  for (auto *o : {a, b, r}) zn::unRef(o);
  zn::unRef(v);
  zn::unRef(w);
}

TEST(SparseVector3, Arithmetic) {
  znSparseVector3 *a = vec({1, 2, 3, 4, 5, 6}), *b = vec({2, 2, 2, 0.5f, 0.5f, 0.5f});
  znSparseVector3 *o = zeros(2);
  EXPECT_EQ(o->elemsize, 12);
  ZN_CALL(o, mul, a, b);
  EXPECT_TRUE(floatsAre(o->data, {2, 4, 6, 2, 2.5f, 3}));
  ZN_CALL(o, add, a, b);
  EXPECT_TRUE(floatsAre(o->data, {3, 4, 5, 4.5f, 5.5f, 6.5f}));
  ZN_CALL(o, sub, a, b);
  EXPECT_TRUE(floatsAre(o->data, {-1, 0, 1, 3.5f, 4.5f, 5.5f}));
  ZN_CALL(o, scale, a, -2);
  EXPECT_TRUE(floatsAre(o->data, {-2, -4, -6, -8, -10, -12}));
  ZN_CALL(o, addScaled, a, b, 0);
  EXPECT_TRUE(floatsAre(o->data, {1, 2, 3, 4, 5, 6}));
  // The factor applies to the second operand: 1 + 2 * 2 = 5 and 4 + 0.5 * 2 = 5.
  ZN_CALL(o, addScaled, a, b, 2);
  EXPECT_TRUE(floatsAre(o->data, {5, 6, 7, 5, 6, 7}));
  ZN_CALL(o, subScaled, a, a, 1);
  EXPECT_TRUE(floatsAre(o->data, {0, 0, 0, 0, 0, 0}));
  ZN_CALL(o, subScaled, a, b, 4);
  EXPECT_TRUE(floatsAre(o->data, {-7, -6, -5, 2, 3, 4}));
  // The result may be an operand: x = x + h v.
  ZN_CALL(a, addScaled, a, b, 0.5f);
  EXPECT_TRUE(floatsAre(a->data, {2, 3, 4, 4.25f, 5.25f, 6.25f}));
  ZN_CALL(b, mul, b, b);
  EXPECT_TRUE(floatsAre(b->data, {4, 4, 4, 0.25f, 0.25f, 0.25f}));
  // Every product and partial sum here is exact in single precision (36 + 3.9375 = 39.9375), so
  // this check does not depend on the order of summation; DotSumsInOrder covers that.
  EXPECT_EQ(ZN_CALL(a, dot, b), 8 + 12 + 16 + (4.25f + 5.25f + 6.25f) * 0.25f);

  float e[3];
  ZN_CALL(a, getElement, 1, e);
  EXPECT_TRUE(floatsAre(e, {4.25f, 5.25f, 6.25f}));
  float s[3] = {7, 8, 9};
  ZN_CALL(a, setElement, 0, s);
  EXPECT_TRUE(floatsAre(a->data, {7, 8, 9, 4.25f, 5.25f, 6.25f}));
  ZN_CALL(a, zero);
  EXPECT_TRUE(floatsAre(a->data, {0, 0, 0, 0, 0, 0}));

  // copy takes the first n elements of a longer source.
  znSparseVector3 *lng = vec({1, 2, 3, 4, 5, 6, 7, 8, 9}), *one = zeros(1);
  // The target keeps its own size of one element; copy does not grow it to fit the source.
  ZN_CALL(one, copy, lng);
  EXPECT_TRUE(floatsAre(one->data, {1, 2, 3}));
  for (auto *v : {a, b, o, lng, one}) zn::unRef(v);
}

// One running single-precision sum, each element's products added left to
// right first.
TEST(SparseVector3, DotSumsInOrder) {
  // Near 1e8 neighbouring floats are 8 apart, so adding 1 changes nothing. The exact sum is 2; a
  // sum kept in double would give that and fail the test.
  znSparseVector3 *a = vec({1e8f, 1, -1e8f, 1e8f, 0, 0, 1, 0, 0, -1e8f, 0, 0});
  znSparseVector3 *ones = vec({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  // (1e8 + 1) - 1e8 = 0 in the first element; then ((0 + 1e8) + 1) - 1e8 = 0.
  EXPECT_EQ(ZN_CALL(a, dot, ones), 0.0f);
  zn::unRef(a);
  zn::unRef(ones);
}

TEST(SparseVector3, InitAndEmpty) {
  znSparseVector3 *v = zeros(2);
  float *storage = static_cast<float *>(v->data);
  // A nonzero value is planted so that the second init has something to clear.
  storage[4] = 3;
  EXPECT_EQ(ZN_CALL(v, init, 2), 1);
  EXPECT_EQ(v->data, storage);  // kept, zeroed
  EXPECT_TRUE(floatsAre(v->data, {0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ZN_CALL(v, init, 0), 1);
  EXPECT_EQ(v->size, 0);
  EXPECT_EQ(v->data, nullptr);
  znSparseVector3 *w = zeros(0);
  // With size 0 the data pointer is null, so these calls must do nothing, and dot must return its
  // starting sum of 0.
  ZN_CALL(v, add, v, w);
  ZN_CALL(v, zero);
  ZN_CALL(v, copy, w);
  EXPECT_EQ(ZN_CALL(v, dot, w), 0.0f);
  zn::unRef(v);
  zn::unRef(w);
}

TEST(SparseVector3, Filter) {
  znSparseMatrix3 *S = matrix(3);
  ZN_CALL(S, identity);
  // proj averages x and y and keeps z, so (1, 0, 0) becomes (0.5, 0.5, 0). The zero block removes
  // every component, as for a fixed point.
  znMatrix3 proj = {0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 0, 0, 1}, zero = {};
  ZN_CALL(S, setRowCol, proj, 1, 1);
  ZN_CALL(S, setRowCol, zero, 2, 2);
  ZN_CALL(S, setRowCol, SEQ, 0, 1);  // off the diagonal: not used
  znSparseVector3 *v = vec({1, 2, 3, 1, 0, 0, 4, 5, 6}), *out = zeros(3);
  ZN_CALL(v, filter, S, out);
  EXPECT_TRUE(floatsAre(out->data, {1, 2, 3, 0.5f, 0.5f, 0, 0, 0, 0}));
  // In place works because each element depends only on itself, provided that its three floats are
  // read before the first is written.
  ZN_CALL(v, filter, S, v);  // in place
  EXPECT_TRUE(floatsAre(v->data, {1, 2, 3, 0.5f, 0.5f, 0, 0, 0, 0}));
  // Non-symmetric diagonal block: row-major.
  ZN_CALL(S, setRowCol, SEQ, 0, 0);
  znSparseVector3 *u = vec({1, 1, 0, 0, 0, 0, 0, 0, 0});
  ZN_CALL(u, filter, S, out);
  // The rows of SEQ times (1, 1, 0) give 1 + 2, 4 + 5 and 7 + 8. A column-major read would give 5,
  // 7, 9.
  EXPECT_TRUE(floatsAre(out->data, {3, 9, 15}));
  // A point without a diagonal block is left free.
  znSparseMatrix3 *bare = matrix(3);
  ZN_CALL(bare, setRowCol, zero, 1, 1);
  znSparseVector3 *w = vec({1, 2, 3, 4, 5, 6, 7, 8, 9});
  ZN_CALL(w, filter, bare, out);
  EXPECT_TRUE(floatsAre(out->data, {1, 2, 3, 0, 0, 0, 7, 8, 9}));
  for (auto *x : {v, out, u, w}) zn::unRef(x);
  zn::unRef(S);
  zn::unRef(bare);
}

TEST(SparseVector3, PrintByteForByte) {
  znSparseVector3 *v = vec({1, -2.5f, 0, 0.125f, 1e6f, -0.f});
  ASSERT_EQ(ZN_CALL(v, print, "v", "vec.txt"), 1);
  // Unlike the matrix grid, the newline here belongs to the text piece and comes before its zero
  // byte. The sign of -0 is printed.
  std::string want = piece("znVector: v\n") + piece("Size: 2\n") +
                     piece("[1.000000][-2.500000][0.000000]\n") +
                     piece("[0.125000][1000000.000000][-0.000000]\n");
  EXPECT_EQ(zntest::readFile("vec.txt"), want);
  EXPECT_EQ(ZN_CALL(v, print, "v", "no/such/dir/v.txt"), 0);
  zn::unRef(v);
}

TEST(SparseVector3DeathTest, ShortOperandsStop) {
  znSparseVector3 *a = zeros(2), *b = zeros(1);
  EXPECT_DEATH(ZN_CALL(a, add, a, b), "znSparseVector3::add - operand too short");
  EXPECT_DEATH(ZN_CALL(a, dot, b), "znSparseVector3::dot - operand too short");
  // The null output pointer is never written, because the index is checked first.
  EXPECT_DEATH(ZN_CALL(a, getElement, 2, nullptr), "znSparseVector3::getElement - index out of range");
  znSparseMatrix3 *S = matrix(1);
  // The vector has two elements and the matrix one row, so the stop comes from the row lookup for
  // element 1.
  EXPECT_DEATH(ZN_CALL(a, filter, S, a), "znArray::getAt - index out of range");
  zn::unRef(S);
  zn::unRef(a);
  zn::unRef(b);
}

TEST(SparseClasses, Registered) {
  // Each class must be creatable from its name alone, and the object must report that same name.
  for (const char *name : {"znSparseMatrix3", "znMatrix3Array", "znSparseVector3"}) {
    znBaseClass *o = znNewFromName(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_STREQ(zn::className(o), name);
    EXPECT_EQ(o->__class__->version, 1u);
    zn::unRef(o);
  }
  znSparseVector3 *v = zeros(1);
  // The vector also counts as a znVector3Array, so code that tests for that class accepts it.
  EXPECT_TRUE(zn::isA(v, "znVector3Array"));
  zn::unRef(v);
}
