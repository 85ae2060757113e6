// Draws the toolkit's icons as PNG images: the title-bar buttons, the
// window icon, the four scroll arrows and the check mark. Shapes are
// polygons and stroked segments, sampled 8 x 8 times per pixel.
//
//   znimagegen OUTDIR [LISTDIR]
//
// With LISTDIR it also writes a few pictures into LISTDIR and a subfolder,
// for the demonstration's file list.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "znpngwrite.h"

namespace {

struct Pt {
  double x, y;
};

using Shape = std::function<bool(double, double)>;

struct Rgba {
  int r, g, b, a;
};

// Premultiplied colour per pixel, composited with "over".
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_((size_t)w * h * 4, 0.0) {}

  // The share of the 64 sample points that lie inside the shape, times c.a, becomes the source
  // alpha. Each call composites over the earlier ones, so the order of calls is the order of
  // layers.
  void fill(const Shape &inside, Rgba c) {
    const int n = 8;
    for (int y = 0; y < h_; y++)
      for (int x = 0; x < w_; x++) {
        int hits = 0;
        // Samples sit at the centres of the 8 x 8 cells, so an upright or level edge on a whole
        // coordinate leaves no half-covered pixels.
        for (int j = 0; j < n; j++)
          for (int i = 0; i < n; i++)
            if (inside(x + (i + 0.5) / n, y + (j + 0.5) / n)) hits++;
        if (!hits) continue;
        double sa = (c.a / 255.0) * hits / (n * n);
        double *d = &px_[((size_t)y * w_ + x) * 4];
        const double src[3] = {c.r / 255.0, c.g / 255.0, c.b / 255.0};
        for (int k = 0; k < 3; k++) d[k] = src[k] * sa + d[k] * (1.0 - sa);
        d[3] = sa + d[3] * (1.0 - sa);
      }
  }

  // PNG stores straight alpha, so the colour is divided by alpha again: white at 16 of 64 hits is
  // held as 0.25 in all four values and leaves as 255, 255, 255, 64.
  std::vector<uint8_t> rgba() const {
    std::vector<uint8_t> out((size_t)w_ * h_ * 4);
    for (size_t i = 0; i < (size_t)w_ * h_; i++) {
      double a = px_[i * 4 + 3];
      for (int k = 0; k < 3; k++) {
        // Untouched pixels have alpha 0 and become transparent black instead of dividing 0 by 0.
        double v = a > 0.0 ? px_[i * 4 + k] / a : 0.0;
        out[i * 4 + k] = (uint8_t)(v * 255.0 + 0.5);
      }
      out[i * 4 + 3] = (uint8_t)(a * 255.0 + 0.5);
    }
    return out;
  }

  bool save(const std::string &path) const { return znpng::writePng(path, w_, h_, rgba()); }

 private:
  int w_, h_;
  std::vector<double> px_;
};

// Even-odd polygon.
Shape polygon(std::vector<Pt> p) {
  return [p](double x, double y) {
    bool in = false;
    // j trails i and starts at the last point, which closes the outline. An edge counts only when
    // its ends lie on different sides of y, so level edges are skipped and the division never
    // meets a zero height.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
      if ((p[i].y > y) != (p[j].y > y) &&
          x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
        in = !in;
    return in;
  };
}

// Points within r of the polyline.
Shape stroke(std::vector<Pt> p, double r) {
  return [p, r](double x, double y) {
    for (size_t i = 0; i + 1 < p.size(); i++) {
      double dx = p[i + 1].x - p[i].x, dy = p[i + 1].y - p[i].y;
      // Neighbouring points must differ, or the squared length is zero. For the point (8, 9) and
      // the segment (5, 5) to (11, 11), t = 42 / 72, the nearest point is (8.5, 8.5) and the
      // squared distance 0.5.
      double t = ((x - p[i].x) * dx + (y - p[i].y) * dy) / (dx * dx + dy * dy);
      // Clamping keeps the nearest point on the segment, which rounds the ends and joints of the
      // line.
      t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
      double ex = p[i].x + t * dx - x, ey = p[i].y + t * dy - y;
      if (ex * ex + ey * ey <= r * r) return true;
    }
    return false;
  };
}

Shape roundRect(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // The point is clamped into the rectangle shrunk by r and must lie within r of the result. For
    // corners 0.5 and 15.5 with r = 3, (1, 1) is clamped to (3.5, 3.5); 12.5 > 9 puts it outside.
    double cx = x < x0 + r ? x0 + r : x > x1 - r ? x1 - r : x;
    double cy = y < y0 + r ? y0 + r : y > y1 - r ? y1 - r : y;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

Shape rect(double x0, double y0, double x1, double y1) {
  return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape minus(Shape a, Shape b) {
  return [a, b](double x, double y) { return a(x, y) && !b(x, y); };
}

// A 16 x 16 title-bar button face: rounded, lighter at the top, with a rim.
void buttonFace(Canvas &c, Rgba rim, Rgba top, Rgba bottom) {
  c.fill(roundRect(0.5, 0.5, 15.5, 15.5, 3.0), rim);
  c.fill(roundRect(1.5, 1.5, 14.5, 14.5, 2.2), bottom);
  // The same outline cut off at y = 8 keeps the rounded upper corners and recolours only the upper
  // half.
  c.fill(minus(roundRect(1.5, 1.5, 14.5, 14.5, 2.2), rect(0, 8, 16, 16)), top);
}

bool closeButton(const std::string &dir) {
  Canvas c(16, 16);
  buttonFace(c, {110, 20, 14, 255}, {228, 92, 74, 255}, {196, 52, 38, 255});
  c.fill(stroke({{5, 5}, {11, 11}}, 1.25), {255, 255, 255, 255});
  c.fill(stroke({{11, 5}, {5, 11}}, 1.25), {255, 255, 255, 255});
  return c.save(dir + "/closebut.png");
}

// The opening sits off centre in the 8 x 8 square, which leaves two rows at the top and one pixel
// on the other three sides.
bool maximizeRestoreButton(const std::string &dir) {
  Canvas c(16, 16);
  buttonFace(c, {22, 30, 70, 255}, {112, 134, 196, 255}, {72, 92, 160, 255});
  // A window: a frame with a thicker title band.
  c.fill(minus(rect(4, 4, 12, 12), rect(5, 6, 11, 11)), {255, 255, 255, 255});
  return c.save(dir + "/maxrest.png");
}

bool windowIcon(const std::string &dir) {
  Canvas c(16, 16);
  const Pt top = {8, 1.5}, right = {14.5, 4.75}, centre = {8, 8}, left = {1.5, 4.75},
           bottom = {8, 14.5}, rightLow = {14.5, 11.25}, leftLow = {1.5, 11.25};
  c.fill(polygon({top, right, centre, left}), {132, 190, 255, 255});
  c.fill(polygon({left, centre, bottom, leftLow}), {44, 100, 210, 255});
  c.fill(polygon({centre, right, rightLow, bottom}), {26, 62, 150, 255});
  const Rgba edge = {12, 22, 64, 255};
  // The strokes come after the three faces because they cover the seams where the antialiased
  // faces meet.
  c.fill(stroke({top, right, rightLow, bottom, leftLow, left, top}, 0.55), edge);
  c.fill(stroke({left, centre, right}, 0.4), edge);
  c.fill(stroke({centre, bottom}, 0.4), edge);
  return c.save(dir + "/qv_mini_16x16.png");
}

// An 8 x 8 arrow pointing up, turned by quarter turns (1 right, 2 down,
// 3 left).
bool arrow(const std::string &path, int turns) {
  std::vector<Pt> p = {{4.0, 1.5}, {7.75, 6.0}, {0.25, 6.0}};
  // A quarter turn about (4, 4) maps (x, y) to (8 - y, x): the tip goes from (4, 1.5) to (6.5, 4),
  // then (4, 6.5), then (1.5, 4). The braces read both old values before q is overwritten.
  for (Pt &q : p)
    for (int t = 0; t < turns; t++) q = {8.0 - q.y, q.x};
  Canvas c(8, 8);
  c.fill(polygon(p), {240, 242, 250, 255});
  return c.save(path);
}

bool checkMark(const std::string &dir) {
  Canvas c(16, 16);
  std::vector<Pt> tick = {{3.5, 8.25}, {6.5, 11.25}, {12.5, 4.25}};
  // The wider, translucent dark stroke goes first and remains as an outline of about one pixel
  // around the white tick.
  c.fill(stroke(tick, 2.3), {20, 20, 20, 190});
  c.fill(stroke(tick, 1.35), {255, 255, 255, 255});
  return c.save(dir + "/zncheck.png");
}

// A 48 x 48 picture of a simulation: a cloth draped over a ball.
bool miniSim(const std::string &dir) {
  Canvas c(48, 48);
  c.fill(roundRect(0.5, 0.5, 47.5, 47.5, 5.0), {18, 28, 58, 255});
  c.fill(roundRect(2.0, 30.0, 46.0, 46.0, 3.0), {40, 58, 104, 255});
  auto ball = [](double x, double y) { return (x - 24) * (x - 24) + (y - 27) * (y - 27) <= 81; };
  c.fill(ball, {210, 64, 48, 255});
  std::vector<Pt> drape = {{6, 38}, {10, 22}, {16, 15}, {24, 13}, {32, 15}, {38, 22}, {42, 38}};
  std::vector<Pt> cloth = drape;
  cloth.push_back({36, 34});
  cloth.push_back({24, 30});
  cloth.push_back({12, 34});
  c.fill(polygon(cloth), {236, 196, 64, 220});
  for (int i = 1; i < 6; i++) {
    // A fold runs from each inner point of the drape 14 down and 30 percent of the way towards x =
    // 24, so (10, 22) leads to (14.2, 36).
    const Pt &a = drape[i];
    c.fill(stroke({a, {a.x + (24 - a.x) * 0.3, a.y + 14}}, 0.45), {120, 90, 20, 255});
  }
  c.fill(stroke(drape, 0.6), {120, 90, 20, 255});
  return c.save(dir + "/mini_sim.png");
}

// Plain pictures for the file list: a folder with two and a subfolder with
// two more, and a text file the list leaves out.
bool listing(const std::string &dir) {
  struct Pic {
    const char *name;
    Rgba a, b;
  };
  // The names carry their leading slash, so they are appended to dir as they are. Saving creates
  // no folders: dir and its subfolder pictures must exist beforehand.
  const Pic pics[] = {{"/red.png", {220, 40, 40, 255}, {120, 10, 10, 255}},
                      {"/green.png", {40, 200, 80, 255}, {10, 90, 30, 255}},
                      {"/pictures/blue.png", {50, 90, 230, 255}, {10, 30, 110, 255}},
                      {"/pictures/stripes.png", {240, 240, 240, 255}, {30, 30, 30, 255}}};
  for (const Pic &p : pics) {
    Canvas c(16, 16);
    c.fill(rect(0, 0, 16, 16), p.a);
    for (int i = 0; i < 16; i += 4) c.fill(rect(i, 0, i + 2, 16), p.b);
    if (!c.save(dir + p.name)) return false;
  }
  FILE *f = fopen((dir + "/readme.txt").c_str(), "w");
  if (!f) return false;
  fputs("Pictures for the file list of the demonstration.\n", f);
  return fclose(f) == 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2 && argc != 3) {
    fprintf(stderr, "usage: znimagegen OUTDIR [LISTDIR]\n");
    return 1;
  }
  std::string dir = argv[1];
  // The chain stops at the first image that cannot be written, and the later ones are then not
  // drawn.
  bool ok = closeButton(dir) && maximizeRestoreButton(dir) && windowIcon(dir) &&
            arrow(dir + "/arrowup.png", 0) && arrow(dir + "/arrowright.png", 1) &&
            arrow(dir + "/arrowdown.png", 2) && arrow(dir + "/arrowleft.png", 3) &&
            checkMark(dir) && miniSim(dir) && (argc < 3 || listing(argv[2]));
  if (!ok) fprintf(stderr, "znimagegen: cannot write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
