#pragma once
// Vector, matrix, quaternion and plane math in the row-vector, left-handed convention
// the engine was written for: a point is a row vector multiplied on the left of a
// matrix (p' = p x M), so transforms chain left to right (world = local x parent), and
// matrices are stored row-major with the translation in the fourth row (m[3][0..2]).
// Every function is plain single-precision code of our own; results are deterministic
// for a given compiler and flags (the project builds without contraction or fast math).
#include <cstdint>

namespace plat::math {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// Rotation quaternion (x, y, z) = axis x sin(angle / 2), w = cos(angle / 2).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

// Plane a·x + b·y + c·z + d = 0.
struct Plane {
    float a = 0, b = 0, c = 0, d = 0;
};

// 4 x 4 matrix, row-major: m[row][column]. 64 bytes, laid out like the 16 floats that
// records and files carry, so it may be read and written as 16 consecutive floats.
struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    float* data() { return &m[0][0]; }
    const float* data() const { return &m[0][0]; }
    float& operator()(int row, int col) { return m[row][col]; }
    float operator()(int row, int col) const { return m[row][col]; }
};
static_assert(sizeof(Matrix) == 64, "a matrix is 16 packed floats");
static_assert(sizeof(Vec3) == 12 && sizeof(Vec4) == 16 && sizeof(Quat) == 16 && sizeof(Plane) == 16);

// ---- vectors ---------------------------------------------------------------------
Vec2 operator+(const Vec2& a, const Vec2& b);
Vec2 operator-(const Vec2& a, const Vec2& b);
Vec2 operator*(const Vec2& a, float s);
Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a);
Vec3 operator*(const Vec3& a, float s);
Vec4 operator+(const Vec4& a, const Vec4& b);
Vec4 operator-(const Vec4& a, const Vec4& b);
Vec4 operator*(const Vec4& a, float s);

float Dot(const Vec2& a, const Vec2& b);
float Dot(const Vec3& a, const Vec3& b);
float Dot(const Vec4& a, const Vec4& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
float Length(const Vec2& v);
float Length(const Vec3& v);
float Length(const Vec4& v);
float LengthSq(const Vec3& v);
// Unit vector in the direction of v; the zero vector stays zero.
Vec2 Normalize(const Vec2& v);
Vec3 Normalize(const Vec3& v);
Vec4 Normalize(const Vec4& v);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);

// (x, y, z, 1) x m, without division: the full four-component result.
Vec4 Transform(const Vec3& v, const Matrix& m);
// v x m for a four-component row vector.
Vec4 Transform(const Vec4& v, const Matrix& m);
// (x, y, z, 1) x m divided by the resulting w (a projected point). w = 0 gives (0, 0, 0).
Vec3 TransformCoord(const Vec3& v, const Matrix& m);
// (x, y, 0, 1) x m divided by w; w = 0 gives (0, 0).
Vec2 TransformCoord(const Vec2& v, const Matrix& m);
// (x, y, z, 0) x m: directions, without translation.
Vec3 TransformNormal(const Vec3& v, const Matrix& m);

// ---- matrices --------------------------------------------------------------------
Matrix Identity();
bool IsIdentity(const Matrix& m);
// a x b: first a, then b (row vectors).
Matrix Multiply(const Matrix& a, const Matrix& b);
Matrix operator*(const Matrix& a, const Matrix& b);
Matrix Transpose(const Matrix& m);
float Determinant(const Matrix& m);
// Inverse of m into out; false (out unchanged) when m is singular (determinant 0).
// The determinant is written to *determinant when given, also for a singular matrix.
bool Inverse(const Matrix& m, Matrix& out, float* determinant = nullptr);

Matrix Scaling(float sx, float sy, float sz);
Matrix Translation(float x, float y, float z);
// Rotations by an angle in radians; positive angles turn clockwise when looking along
// the axis towards the origin (left-handed): RotationY(pi/2) maps +x to -z.
Matrix RotationX(float angle);
Matrix RotationY(float angle);
Matrix RotationZ(float angle);
// About an arbitrary axis (need not be unit length; a zero axis gives the identity).
Matrix RotationAxis(const Vec3& axis, float angle);
// Roll about z, then pitch about x, then yaw about y.
Matrix RotationYawPitchRoll(float yaw, float pitch, float roll);
Matrix RotationQuaternion(const Quat& q);

// View matrix of an eye looking at a target with the given up direction (left-handed:
// view-space +z points from the eye to the target).
Matrix LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
// Perspective projection; view-space z in [zn, zf] maps to clip depth [0, 1].
Matrix PerspectiveFovLH(float fovY, float aspect, float zn, float zf);
// Orthographic projections; depth [zn, zf] maps to [0, 1].
Matrix OrthoLH(float width, float height, float zn, float zf);
Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zn, float zf);

// ---- quaternions -----------------------------------------------------------------
Quat QuatIdentity();
float Dot(const Quat& a, const Quat& b);
// Unit quaternion; a zero quaternion stays zero.
Quat Normalize(const Quat& q);
Quat Conjugate(const Quat& q);
// Rotation by a followed by rotation by b (as matrices: RotationQuaternion(a) x
// RotationQuaternion(b)).
Quat Multiply(const Quat& a, const Quat& b);
Quat QuatRotationAxis(const Vec3& axis, float angle);
Quat QuatRotationYawPitchRoll(float yaw, float pitch, float roll);
// The rotation of a (rotation-only) matrix as a unit quaternion.
Quat QuatRotationMatrix(const Matrix& m);
// Spherical linear interpolation along the shorter arc; t = 0 gives a, t = 1 gives b
// (or -b when b lies on the other hemisphere). Nearly equal inputs are interpolated
// linearly.
Quat Slerp(const Quat& a, const Quat& b, float t);

// ---- planes ----------------------------------------------------------------------
// Plane through three points: normal = normalise((p2 - p1) x (p3 - p1)), d = -(p1 · normal).
Plane PlaneFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3);
Plane PlaneFromPointNormal(const Vec3& point, const Vec3& normal);
// Scales the plane so that its normal has unit length (a zero normal stays zero).
Plane PlaneNormalize(const Plane& p);
// a·x + b·y + c·z + d: signed distance for a normalised plane.
float PlaneDotCoord(const Plane& p, const Vec3& v);
// a·x + b·y + c·z.
float PlaneDotNormal(const Plane& p, const Vec3& v);

} // namespace plat::math
