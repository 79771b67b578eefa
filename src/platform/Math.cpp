/*
 * Computes with small vectors, 4 x 4 matrices, quaternions and planes by value, with no shared
 * state. Vectors are rows multiplied from the left, so translation sits in the bottom row and a *
 * b applies a first, then b; the quaternion product keeps the same order. Angles are in radians,
 * and the view and projection builders are left-handed with depth running from 0 to 1. The matrix
 * builders start from a default Matrix, which is the identity, and write just the entries that
 * differ. Normalising something of zero length gives a default or zero value instead of dividing
 * by zero.
 */
#include "platform/Math.h"

#include <cmath>

namespace plat::math {

// ---- vectors ---------------------------------------------------------------------
Vec2 operator+(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(const Vec2& a, float s) { return {a.x * s, a.y * s}; }
Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec4 operator+(const Vec4& a, const Vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 operator-(const Vec4& a, const Vec4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vec4 operator*(const Vec4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }

float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The order of the arguments sets the sign: (1,0,0) with (0,1,0) gives (0,0,1), and swapped it
// gives (0,0,-1).
Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const Vec2& v) { return std::sqrt(Dot(v, v)); }
float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
float Length(const Vec4& v) { return std::sqrt(Dot(v, v)); }
// Saves the square root, which is enough when lengths are only compared with each other.
float LengthSq(const Vec3& v) { return Dot(v, v); }

// The test l > 0 also fails for NaN, so both a zero and a NaN length give the default vector. For
// (3, 4) the length is 5 and the result (0.6, 0.8).
Vec2 Normalize(const Vec2& v)
{
    float l = Length(v);
    return l > 0.0f ? Vec2{v.x / l, v.y / l} : Vec2{};
}

Vec3 Normalize(const Vec3& v)
{
    float l = Length(v);
    return l > 0.0f ? Vec3{v.x / l, v.y / l, v.z / l} : Vec3{};
}

Vec4 Normalize(const Vec4& v)
{
    float l = Length(v);
    return l > 0.0f ? Vec4{v.x / l, v.y / l, v.z / l, v.w / l} : Vec4{};
}

// t is not clamped: 0 gives a, 0.5 the midpoint, and values outside 0 to 1 go on along the same
// line.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Row vector times matrix: each result component combines v with one column of m. The other
// transform functions all go through here.
Vec4 Transform(const Vec4& v, const Matrix& m)
{
    Vec4 r;
    r.x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0];
    r.y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1];
    r.z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2];
    r.w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3];
    return r;
}

// With w = 1 the bottom row is added in full, so points are translated.
Vec4 Transform(const Vec3& v, const Matrix& m) { return Transform(Vec4{v.x, v.y, v.z, 1.0f}, m); }

// Divides by w to undo a perspective projection: an intermediate (4, 2, 6, 2) becomes (2, 1, 3).
// Where w is 0 the point has no finite image and the default vector is returned.
Vec3 TransformCoord(const Vec3& v, const Matrix& m)
{
    Vec4 r = Transform(v, m);
    if (r.w == 0.0f)
        return {};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vec2 TransformCoord(const Vec2& v, const Matrix& m)
{
    // z = 0 places the point in the xy plane, so the matrix's third row has no effect.
    Vec4 r = Transform(Vec4{v.x, v.y, 0.0f, 1.0f}, m);
    if (r.w == 0.0f)
        return {};
    return {r.x / r.w, r.y / r.w};
}

// With w = 0 the bottom row drops out, so directions are turned and scaled but not moved. The
// result is not normalised. For surface normals under uneven scaling, pass the inverse transpose,
// or they stop being perpendicular to the surface.
Vec3 TransformNormal(const Vec3& v, const Matrix& m)
{
    Vec4 r = Transform(Vec4{v.x, v.y, v.z, 0.0f}, m);
    return {r.x, r.y, r.z};
}

// ---- matrices --------------------------------------------------------------------
Matrix Identity() { return Matrix{}; }

// Compares exactly, so a product that is off by rounding does not count as the identity, and
// neither does one holding a NaN.
bool IsIdentity(const Matrix& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m.m[r][c] != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}

// Not commutative. Translation(1,0,0) * Scaling(2,2,2) takes the origin to x = 2, while the
// reverse order takes it to x = 1.
Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

Matrix operator*(const Matrix& a, const Matrix& b) { return Multiply(a, b); }

// For a pure rotation the transpose is also the inverse.
Matrix Transpose(const Matrix& m)
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m.m[j][i];
    return r;
}

namespace {

// Cofactor expansion by 2 x 2 sub-determinants of the top and bottom row pairs.
struct Minors {
    // s0 to s5 come from rows 0 and 1, c0 to c5 from rows 2 and 3. In both sets the numbers stand
    // for the column pairs 01, 02, 03, 12, 13 and 23.
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
};

Minors MinorsOf(const Matrix& a)
{
    const auto& m = a.m;
    Minors n;
    n.s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    n.s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    n.s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    n.s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    n.s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    n.s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    n.c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    n.c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    n.c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    n.c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    n.c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    n.c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    return n;
}

// Each s is multiplied by the c of the two columns it leaves out, hence s0 with c5 and s1 with c4.
// For Scaling(2,3,4), s0 = 6 and c5 = 4 with the rest 0, so the determinant is 24.
float DetOf(const Minors& n)
{
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}

} // namespace

float Determinant(const Matrix& m) { return DetOf(MinorsOf(m)); }

// Divides the matrix of cofactors by the determinant. On false, out is untouched, but the
// determinant is still stored if it was asked for.
bool Inverse(const Matrix& a, Matrix& out, float* determinant)
{
    const Minors n = MinorsOf(a);
    const float det = DetOf(n);
    if (determinant)
        *determinant = det;
    // Only an exact zero, an infinity or a NaN is refused; there is no tolerance, so a nearly
    // singular matrix still gets an inverse, with very large entries.
    if (det == 0.0f || !std::isfinite(det))
        return false;
    const float inv = 1.0f / det;
    const auto& m = a.m;
    // Collected in a local because out may be the same object as a, whose entries are read until
    // the last line. Columns 0 and 1 of the result use the c minors, columns 2 and 3 the s minors.
    Matrix r;
    // For Scaling(2,3,4) this is 3 * 4 / 24 = 0.5, the reciprocal of the x scale.
    r.m[0][0] = (m[1][1] * n.c5 - m[1][2] * n.c4 + m[1][3] * n.c3) * inv;
    r.m[0][1] = (-m[0][1] * n.c5 + m[0][2] * n.c4 - m[0][3] * n.c3) * inv;
    r.m[0][2] = (m[3][1] * n.s5 - m[3][2] * n.s4 + m[3][3] * n.s3) * inv;
    r.m[0][3] = (-m[2][1] * n.s5 + m[2][2] * n.s4 - m[2][3] * n.s3) * inv;

    r.m[1][0] = (-m[1][0] * n.c5 + m[1][2] * n.c2 - m[1][3] * n.c1) * inv;
    r.m[1][1] = (m[0][0] * n.c5 - m[0][2] * n.c2 + m[0][3] * n.c1) * inv;
    r.m[1][2] = (-m[3][0] * n.s5 + m[3][2] * n.s2 - m[3][3] * n.s1) * inv;
    r.m[1][3] = (m[2][0] * n.s5 - m[2][2] * n.s2 + m[2][3] * n.s1) * inv;

    r.m[2][0] = (m[1][0] * n.c4 - m[1][1] * n.c2 + m[1][3] * n.c0) * inv;
    r.m[2][1] = (-m[0][0] * n.c4 + m[0][1] * n.c2 - m[0][3] * n.c0) * inv;
    r.m[2][2] = (m[3][0] * n.s4 - m[3][1] * n.s2 + m[3][3] * n.s0) * inv;
    r.m[2][3] = (-m[2][0] * n.s4 + m[2][1] * n.s2 - m[2][3] * n.s0) * inv;

    r.m[3][0] = (-m[1][0] * n.c3 + m[1][1] * n.c1 - m[1][2] * n.c0) * inv;
    r.m[3][1] = (m[0][0] * n.c3 - m[0][1] * n.c1 + m[0][2] * n.c0) * inv;
    r.m[3][2] = (-m[3][0] * n.s3 + m[3][1] * n.s1 - m[3][2] * n.s0) * inv;
    r.m[3][3] = (m[2][0] * n.s3 - m[2][1] * n.s1 + m[2][2] * n.s0) * inv;
    out = r;
    return true;
}

Matrix Scaling(float sx, float sy, float sz)
{
    Matrix r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix Translation(float x, float y, float z)
{
    Matrix r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

// A positive angle turns +y towards +z.
Matrix RotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix r;
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

// A positive angle turns +z towards +x, which is why the signs sit opposite to those in RotationX
// and RotationZ.
Matrix RotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix r;
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

// A positive angle turns +x towards +y.
Matrix RotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

// The axis may have any length, as it is normalised first. With axis (0,0,1) the entries reduce to
// those of RotationZ.
Matrix RotationAxis(const Vec3& axis, float angle)
{
    const Vec3 v = Normalize(axis);
    // A zero axis gives no direction to turn about. Without this exit the diagonal would hold
    // cos(angle), and the matrix would scale instead of rotate.
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
        return Identity();
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    Matrix r;
    r.m[0][0] = t * v.x * v.x + c;
    r.m[0][1] = t * v.x * v.y + s * v.z;
    r.m[0][2] = t * v.x * v.z - s * v.y;
    r.m[1][0] = t * v.x * v.y - s * v.z;
    r.m[1][1] = t * v.y * v.y + c;
    r.m[1][2] = t * v.y * v.z + s * v.x;
    r.m[2][0] = t * v.x * v.z + s * v.y;
    r.m[2][1] = t * v.y * v.z - s * v.x;
    r.m[2][2] = t * v.z * v.z + c;
    return r;
}

// Applied left to right: roll about z first, then pitch about x, then yaw about y. Changing the
// order changes the result.
Matrix RotationYawPitchRoll(float yaw, float pitch, float roll)
{
    return RotationZ(roll) * RotationX(pitch) * RotationY(yaw);
}

// Expects a unit quaternion, as nothing is normalised here. For (0, 0, 0.7071, 0.7071), zz and wz
// are both 0.5, so the first row becomes (0, 1, 0): a quarter turn about z.
Matrix RotationQuaternion(const Quat& q)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix r;
    r.m[0][0] = 1.0f - 2.0f * (yy + zz);
    r.m[0][1] = 2.0f * (xy + wz);
    r.m[0][2] = 2.0f * (xz - wy);
    r.m[1][0] = 2.0f * (xy - wz);
    r.m[1][1] = 1.0f - 2.0f * (xx + zz);
    r.m[1][2] = 2.0f * (yz + wx);
    r.m[2][0] = 2.0f * (xz + wy);
    r.m[2][1] = 2.0f * (yz - wx);
    r.m[2][2] = 1.0f - 2.0f * (xx + yy);
    return r;
}

// Builds the camera's axes: z forward, x to the right, y upwards. up need not be perpendicular to
// the view, but it must not be parallel to it, and eye and at must differ; otherwise a cross
// product or direction is zero and the axes collapse.
Matrix LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up)
{
    const Vec3 z = Normalize(at - eye);
    const Vec3 x = Normalize(Cross(up, z));
    // Needs no normalising, because z and x are already perpendicular unit vectors.
    const Vec3 y = Cross(z, x);
    Matrix r;
    // The axes go into the columns, which is the inverse of the camera's own rotation.
    r.m[0][0] = x.x;
    r.m[0][1] = y.x;
    r.m[0][2] = z.x;
    r.m[1][0] = x.y;
    r.m[1][1] = y.y;
    r.m[1][2] = z.y;
    r.m[2][0] = x.z;
    r.m[2][1] = y.z;
    r.m[2][2] = z.z;
    // Moves the eye to the origin: transforming eye adds Dot(x, eye) and this entry, which cancel
    // to 0.
    r.m[3][0] = -Dot(x, eye);
    r.m[3][1] = -Dot(y, eye);
    r.m[3][2] = -Dot(z, eye);
    return r;
}

// Requires zn and zf to differ and aspect, width over height, to be non-zero. After the division
// by w, z = zn gives depth 0 and z = zf gives 1.
Matrix PerspectiveFovLH(float fovY, float aspect, float zn, float zf)
{
    // A field of view of 90 degrees gives tan(45 degrees) = 1 and so a scale of 1.
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    const float xScale = yScale / aspect;
    Matrix r;
    r.m[0][0] = xScale;
    r.m[1][1] = yScale;
    r.m[2][2] = zf / (zf - zn);
    // Copies the view-space z into w, so that the later division shrinks distant things.
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zn * zf / (zf - zn);
    // Clears the 1 left by the identity; otherwise w would be z + 1.
    r.m[3][3] = 0.0f;
    return r;
}

// Centred on the view axis, with w staying 1, so size does not depend on distance. With zn = 1 and
// zf = 101, z = 1 gives 0.01 - 0.01 = 0.
Matrix OrthoLH(float width, float height, float zn, float zf)
{
    Matrix r;
    r.m[0][0] = 2.0f / width;
    r.m[1][1] = 2.0f / height;
    r.m[2][2] = 1.0f / (zf - zn);
    r.m[3][2] = zn / (zn - zf);
    return r;
}

// Maps left to -1 and right to 1: for 0 and 800 the scale is 0.0025 and the offset -1. Passing a
// bottom greater than top, such as 600 and 0, turns y over, so y = 0 lands at the upper edge.
Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zn, float zf)
{
    Matrix r;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 1.0f / (zf - zn);
    r.m[3][0] = (left + right) / (left - right);
    r.m[3][1] = (top + bottom) / (bottom - top);
    r.m[3][2] = zn / (zn - zf);
    return r;
}

// ---- quaternions -----------------------------------------------------------------
Quat QuatIdentity() { return Quat{}; }

float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// A zero or NaN length gives all zeros, which is not the identity rotation.
Quat Normalize(const Quat& q)
{
    const float l = std::sqrt(Dot(q, q));
    if (!(l > 0.0f))
        return {0, 0, 0, 0};
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}

// Equals the inverse rotation for unit quaternions only.
Quat Conjugate(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }

Quat Multiply(const Quat& a, const Quat& b)
{
    // Hamilton product b * a: rotating by a first, then by b, matches the row-vector
    // matrix product RotationQuaternion(a) x RotationQuaternion(b).
    Quat r;
    // Half turns about x, then y, (1,0,0,0) and (0,1,0,0), give (0,0,-1,0), a half turn about z.
    r.w = b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z;
    r.x = b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y;
    r.y = b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x;
    r.z = b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w;
    return r;
}

// Quaternions hold half the angle: a quarter turn about z gives z = w = 0.7071.
Quat QuatRotationAxis(const Vec3& axis, float angle)
{
    const Vec3 v = Normalize(axis);
    const float s = std::sin(angle * 0.5f);
    return {v.x * s, v.y * s, v.z * s, std::cos(angle * 0.5f)};
}

// The product of the three axis quaternions written out, in the same order as
// RotationYawPitchRoll: roll, pitch, yaw.
Quat QuatRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    const float sy = std::sin(yaw * 0.5f), cy = std::cos(yaw * 0.5f);
    const float sp = std::sin(pitch * 0.5f), cp = std::cos(pitch * 0.5f);
    const float sr = std::sin(roll * 0.5f), cr = std::cos(roll * 0.5f);
    Quat q;
    q.x = cy * sp * cr + sy * cp * sr;
    q.y = sy * cp * cr - cy * sp * sr;
    q.z = cy * cp * sr - sy * sp * cr;
    q.w = cy * cp * cr + sy * sp * sr;
    return q;
}

// Expects a rotation without scale in the upper 3 x 3 part. Each branch takes its square root for
// a component that is large enough, so that the divisions by s stay accurate.
Quat QuatRotationMatrix(const Matrix& a)
{
    const auto& m = a.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quat q;
    if (trace > 0.0f) {
        // For the identity the trace is 3, so s = 4, w = 1 and the rest are 0.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;   // 4w
        q.w = 0.25f * s;
        q.x = (m[1][2] - m[2][1]) / s;
        q.y = (m[2][0] - m[0][2]) / s;
        q.z = (m[0][1] - m[1][0]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        // A half turn about x has the diagonal (1, -1, -1) and trace -1; here s = 4, x = 1 and w =
        // 0, where the first branch would have divided by zero.
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;   // 4x
        q.w = (m[1][2] - m[2][1]) / s;
        q.x = 0.25f * s;
        q.y = (m[0][1] + m[1][0]) / s;
        q.z = (m[2][0] + m[0][2]) / s;
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;   // 4y
        q.w = (m[2][0] - m[0][2]) / s;
        q.x = (m[0][1] + m[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m[1][2] + m[2][1]) / s;
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;   // 4z
        q.w = (m[0][1] - m[1][0]) / s;
        q.x = (m[2][0] + m[0][2]) / s;
        q.y = (m[1][2] + m[2][1]) / s;
        q.z = 0.25f * s;
    }
    return Normalize(q);
}

// Moves at an even angular rate from a to b0, both of which should be unit quaternions.
Quat Slerp(const Quat& a, const Quat& b0, float t)
{
    Quat b = b0;
    float cosom = Dot(a, b);
    // q and -q are the same rotation, so b is negated when the two point apart, which makes the
    // path take the shorter way round.
    if (cosom < 0.0f) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float ka, kb;
    // For nearly equal rotations sinom approaches 0, so plain linear weights are used instead.
    // This also catches a cosom slightly above 1 from rounding, for which acos would give NaN.
    if (1.0f - cosom > 1e-6f) {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        ka = std::sin((1.0f - t) * omega) / sinom;
        kb = std::sin(t * omega) / sinom;
    } else {
        ka = 1.0f - t;
        kb = t;
    }
    return {a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
}

// ---- planes ----------------------------------------------------------------------
Plane PlaneFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3)
{
    // The order of the points picks the side the normal faces: (0,0,0), (1,0,0), (0,1,0) gives
    // (0,0,1). Points on one line give no usable normal.
    const Vec3 n = Normalize(Cross(p2 - p1, p3 - p1));
    return {n.x, n.y, n.z, -Dot(p1, n)};
}

// The normal is taken as given, so PlaneDotCoord yields a true distance only if it has unit
// length.
Plane PlaneFromPointNormal(const Vec3& point, const Vec3& normal)
{
    return {normal.x, normal.y, normal.z, -Dot(point, normal)};
}

// The length comes from a, b and c alone, but d is divided too, which keeps the plane in place:
// (0,0,2,-6) becomes (0,0,1,-3).
Plane PlaneNormalize(const Plane& p)
{
    const float l = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    if (!(l > 0.0f))
        return {0, 0, 0, 0};
    return {p.a / l, p.b / l, p.c / l, p.d / l};
}

// Signed distance for a normalised plane, positive on the side the normal faces: (0,0,1,-3) with a
// point at z = 5 gives 2.
float PlaneDotCoord(const Plane& p, const Vec3& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }
// Leaves out d because v is a direction; 0 means it runs parallel to the plane.
float PlaneDotNormal(const Plane& p, const Vec3& v) { return p.a * v.x + p.b * v.y + p.c * v.z; }

} // namespace plat::math
