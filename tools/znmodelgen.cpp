// Writes the demonstration's model: a stylised standing figure, 0.8 units
// tall and centred near its origin, as a Wavefront OBJ file of vertex and
// triangle lines. Every part is a closed convex mesh whose triangles face
// outwards (counter-clockwise seen from outside). One arm hangs with a bag,
// the other is raised, so the figure is not symmetric about its vertical
// axis.
//
//   znmodelgen OUT.obj
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct V {
  double x, y, z;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V unit(V a) { return a * (1.0 / std::sqrt(dot(a, a))); }

const double kPi = 3.14159265358979323846;

struct Mesh {
  std::string name;
  std::vector<V> points;
  std::vector<int> tris;  // three indices each

  // Adds a triangle turned so that it faces away from the centre of this
  // convex part.
  void tri(int a, int b, int c, V centre) {
    V n = cross(points[b] - points[a], points[c] - points[a]);
    V mid = (points[a] + points[b] + points[c]) * (1.0 / 3.0);
    if (dot(n, mid - centre) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
  int add(V p) {
    points.push_back(p);
    return (int)points.size() - 1;
  }
};

// An ellipsoid of the given radii, as rings between two poles.
Mesh ellipsoid(const char *name, V c, V r, int rings = 12, int segs = 20) {
  Mesh m{name, {}, {}};
  int top = m.add({c.x, c.y + r.y, c.z});
  for (int i = 1; i < rings; i++) {
    double th = kPi * i / rings;
    for (int j = 0; j < segs; j++) {
      double ph = 2 * kPi * j / segs;
      m.add({c.x + r.x * std::sin(th) * std::cos(ph), c.y + r.y * std::cos(th),
             c.z + r.z * std::sin(th) * std::sin(ph)});
    }
  }
  int bottom = m.add({c.x, c.y - r.y, c.z});
  auto at = [&](int ring, int seg) { return 1 + (ring - 1) * segs + (seg % segs); };
  for (int j = 0; j < segs; j++) {
    m.tri(top, at(1, j), at(1, j + 1), c);
    m.tri(bottom, at(rings - 1, j + 1), at(rings - 1, j), c);
  }
  for (int i = 1; i + 1 < rings; i++)
    for (int j = 0; j < segs; j++) {
      m.tri(at(i, j), at(i + 1, j), at(i + 1, j + 1), c);
      m.tri(at(i, j), at(i + 1, j + 1), at(i, j + 1), c);
    }
  return m;
}

// A capped cone frustum from p0 (radius r0) to p1 (radius r1).
Mesh frustum(const char *name, V p0, V p1, double r0, double r1, int segs = 18) {
  Mesh m{name, {}, {}};
  V axis = unit(p1 - p0);
  V side = std::fabs(axis.y) < 0.9 ? V{0, 1, 0} : V{1, 0, 0};
  V u = unit(cross(axis, side)), w = cross(axis, u);
  V centre = (p0 + p1) * 0.5;
  int c0 = m.add(p0), c1 = m.add(p1);
  for (int k = 0; k < 2; k++)
    for (int j = 0; j < segs; j++) {
      double a = 2 * kPi * j / segs, r = k ? r1 : r0;
      m.add((k ? p1 : p0) + u * (r * std::cos(a)) + w * (r * std::sin(a)));
    }
  auto at = [&](int k, int j) { return 2 + k * segs + (j % segs); };
  for (int j = 0; j < segs; j++) {
    m.tri(c0, at(0, j + 1), at(0, j), centre);
    m.tri(c1, at(1, j), at(1, j + 1), centre);
    m.tri(at(0, j), at(0, j + 1), at(1, j + 1), centre);
    m.tri(at(0, j), at(1, j + 1), at(1, j), centre);
  }
  return m;
}

Mesh box(const char *name, V lo, V hi) {
  Mesh m{name, {}, {}};
  for (int i = 0; i < 8; i++)
    m.add({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
  V c = (lo + hi) * 0.5;
  static const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto &q : quads) {
    m.tri(q[0], q[1], q[2], c);
    m.tri(q[0], q[2], q[3], c);
  }
  return m;
}

// Six times the signed volume; positive when the triangles face outwards.
double volume6(const Mesh &m) {
  double v = 0;
  for (size_t t = 0; t < m.tris.size(); t += 3)
    v += dot(m.points[m.tris[t]], cross(m.points[m.tris[t + 1]], m.points[m.tris[t + 2]]));
  return v;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: znmodelgen OUT.obj\n");
    return 1;
  }
  const V shoulderL{0.095, 0.19, 0.0}, handL{0.125, -0.04, 0.012};
  const V shoulderR{-0.095, 0.19, 0.0}, elbowR{-0.175, 0.125, 0.04}, handR{-0.205, 0.255, 0.085};
  std::vector<Mesh> parts = {
      frustum("leg_left", {0.045, -0.39, 0.0}, {0.048, -0.06, 0.0}, 0.026, 0.04),
      frustum("leg_right", {-0.05, -0.39, 0.03}, {-0.048, -0.06, 0.0}, 0.026, 0.04),
      ellipsoid("foot_left", {0.045, -0.388, 0.028}, {0.028, 0.013, 0.05}, 8, 14),
      ellipsoid("foot_right", {-0.05, -0.388, 0.058}, {0.028, 0.013, 0.05}, 8, 14),
      frustum("skirt", {0.0, -0.13, 0.0}, {0.0, 0.03, 0.0}, 0.135, 0.072, 24),
      ellipsoid("torso", {0.0, 0.11, 0.0}, {0.085, 0.125, 0.058}),
      frustum("neck", {0.0, 0.215, 0.0}, {0.0, 0.275, 0.0}, 0.024, 0.021, 12),
      ellipsoid("head", {0.0, 0.325, 0.005}, {0.058, 0.068, 0.062}),
      ellipsoid("hair_bun", {0.0, 0.35, -0.062}, {0.032, 0.032, 0.03}, 8, 14),
      frustum("arm_left", shoulderL, handL, 0.024, 0.017),
      ellipsoid("hand_left", handL + V{0.002, -0.016, 0.0}, {0.018, 0.022, 0.014}, 8, 12),
      box("bag", {0.105, -0.135, -0.008}, {0.17, -0.07, 0.03}),
      frustum("upper_arm_right", shoulderR, elbowR, 0.024, 0.02),
      frustum("forearm_right", elbowR, handR, 0.02, 0.016),
      ellipsoid("hand_right", handR + V{-0.006, 0.016, 0.006}, {0.016, 0.022, 0.014}, 8, 12),
  };
  FILE *f = fopen(argv[1], "w");
  if (!f) {
    fprintf(stderr, "znmodelgen: cannot write %s\n", argv[1]);
    return 1;
  }
  size_t nv = 0, nt = 0;
  for (const Mesh &m : parts) {
    if (volume6(m) <= 0) {
      fprintf(stderr, "znmodelgen: %s faces inwards\n", m.name.c_str());
      return 1;
    }
    nv += m.points.size();
    nt += m.tris.size() / 3;
  }
  fprintf(f, "# A stylised standing figure made by znmodelgen.\n");
  fprintf(f, "# %zu vertices, %zu triangles in %zu closed parts.\n", nv, nt, parts.size());
  fprintf(f, "g woman\n");
  int base = 1;
  for (const Mesh &m : parts) {
    fprintf(f, "o %s\n", m.name.c_str());
    for (const V &p : m.points) fprintf(f, "v %.5f %.5f %.5f\n", p.x, p.y, p.z);
    for (size_t t = 0; t < m.tris.size(); t += 3)
      fprintf(f, "f %d %d %d\n", base + m.tris[t], base + m.tris[t + 1], base + m.tris[t + 2]);
    base += (int)m.points.size();
  }
  return fclose(f) == 0 ? 0 : 1;
}
