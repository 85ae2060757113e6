// The demonstration's Wavefront OBJ reader: vertex positions, faces (their
// first three indices) and the group name, read into a new shape.
#pragma once

#include "znshape/znshp.h"

extern "C" {
// A new shape (one reference) holding the file's vertices and triangles;
// an empty shape when the file cannot be opened or holds no vertex or no
// usable face. Every stored vertex index lies inside the shape's points.
ZN_EXPORT znShape *read_wavefront_object(const char *path);
}
