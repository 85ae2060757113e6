// Tolerances of the math and geometry functions. Each keeps the precision
// it is compared in; float ones are single-precision constants.
#pragma once

// Two points coincide (znV3_isZero).
inline constexpr float ZN_EPS_COINCIDE = 1e-12f;
// Smallest determinant magnitude znM4_invert accepts.
inline constexpr float ZN_EPS_DET = 1e-6f;
// Cosine of the pitch below which znM4_getRotation treats the matrix as
// gimbal-locked.
inline constexpr float ZN_EPS_GIMBAL = 1e-6f;
// Direction components treated as zero (znCSys_fromVector), distance from
// the polar axis (znCSys_CtoS).
inline constexpr float ZN_EPS_AXIS = 1e-6f;
inline constexpr float ZN_PI_F = 3.1415927f;
// Tolerance of points on a face of an oriented box; near-parallel axes.
inline constexpr float ZN_EPS_BOX = 1e-6f;
inline constexpr float ZN_PARALLEL_COS = 0.999999f;
// Ray-triangle and ray-plane: parallel rays.
inline constexpr float ZN_EPS_RAYTRI = 1e-6f;
inline constexpr float ZN_EPS_RAYPLANE = 1e-6f;
// Triangle proximity and sweep tests, compared in double precision.
inline constexpr double ZN_EPS_PROX = 1e-12;
inline constexpr double ZN_ONE_PROX = 1.000000000001;
inline constexpr double ZN_EPS_SWEEP = 1e-6;
inline constexpr double ZN_END_SWEEP = 0.999999;
// The step fraction CheckPath moves to, in single precision.
inline constexpr float ZN_BEFORE_HIT = 0.999999f;
// Distance reported by znTrig_pointPolyDist for an empty polyline.
inline constexpr float ZN_FAR_DIST = 1e9f;
