/*
 * Supplies stateless helpers: table trigonometry, integer and float arithmetic, 32-bit colours,
 * fixed-size strings and raw memory. CosTable works through SinTable, which folds a full turn onto
 * a stored quarter wave. The colour functions read bytes with Channel, with alpha in the top byte,
 * and bring computed floats into range with ClampChannel. The writers into fixed-size string
 * buffers cut text to fit and zero the rest, so a completed write is terminated; the 256-byte pair
 * ends in CopyString256.
 */
#include "QXLib/Core/QX_Util.h"

#include <bit>
#include <cmath>
#include <limits>
#include <cstring>

namespace {
// sin(i tenths of a degree) x 1000, computed in single precision and truncated toward
// zero, for i = 0..899. Kept as literals so that every machine reads the same values
// (matches must stay bit-identical between peers whatever the C library's sinf does).
constexpr int32_t kSinTable[900] = {
    0, 1, 3, 5, 6, 8, 10, 12, 13, 15, 17, 19, 20, 22, 24,
    26, 27, 29, 31, 33, 34, 36, 38, 40, 41, 43, 45, 47, 48, 50,
    52, 54, 55, 57, 59, 61, 62, 64, 66, 68, 69, 71, 73, 74, 76,
    78, 80, 81, 83, 85, 87, 88, 90, 92, 94, 95, 97, 99, 101, 102,
    104, 106, 107, 109, 111, 113, 114, 116, 118, 120, 121, 123, 125, 127, 128,
    130, 132, 133, 135, 137, 139, 140, 142, 144, 146, 147, 149, 151, 152, 154,
    156, 158, 159, 161, 163, 165, 166, 168, 170, 171, 173, 175, 177, 178, 180,
    182, 183, 185, 187, 189, 190, 192, 194, 195, 197, 199, 201, 202, 204, 206,
    207, 209, 211, 213, 214, 216, 218, 219, 221, 223, 224, 226, 228, 230, 231,
    233, 235, 236, 238, 240, 241, 243, 245, 246, 248, 250, 252, 253, 255, 257,
    258, 260, 262, 263, 265, 267, 268, 270, 272, 273, 275, 277, 278, 280, 282,
    284, 285, 287, 289, 290, 292, 294, 295, 297, 299, 300, 302, 304, 305, 307,
    309, 310, 312, 313, 315, 317, 318, 320, 322, 323, 325, 327, 328, 330, 332,
    333, 335, 337, 338, 340, 342, 343, 345, 346, 348, 350, 351, 353, 355, 356,
    358, 359, 361, 363, 364, 366, 368, 369, 371, 372, 374, 376, 377, 379, 381,
    382, 384, 385, 387, 389, 390, 392, 393, 395, 397, 398, 400, 401, 403, 405,
    406, 408, 409, 411, 413, 414, 416, 417, 419, 421, 422, 424, 425, 427, 428,
    430, 432, 433, 435, 436, 438, 439, 441, 443, 444, 446, 447, 449, 450, 452,
    453, 455, 457, 458, 460, 461, 463, 464, 466, 467, 469, 471, 472, 474, 475,
    477, 478, 480, 481, 483, 484, 486, 487, 489, 490, 492, 493, 495, 496, 498,
    500, 501, 503, 504, 506, 507, 509, 510, 512, 513, 515, 516, 518, 519, 521,
    522, 523, 525, 526, 528, 529, 531, 532, 534, 535, 537, 538, 540, 541, 543,
    544, 546, 547, 549, 550, 551, 553, 554, 556, 557, 559, 560, 562, 563, 564,
    566, 567, 569, 570, 572, 573, 575, 576, 577, 579, 580, 582, 583, 584, 586,
    587, 589, 590, 592, 593, 594, 596, 597, 599, 600, 601, 603, 604, 605, 607,
    608, 610, 611, 612, 614, 615, 617, 618, 619, 621, 622, 623, 625, 626, 627,
    629, 630, 632, 633, 634, 636, 637, 638, 640, 641, 642, 644, 645, 646, 648,
    649, 650, 652, 653, 654, 656, 657, 658, 660, 661, 662, 663, 665, 666, 667,
    669, 670, 671, 673, 674, 675, 676, 678, 679, 680, 681, 683, 684, 685, 687,
    688, 689, 690, 692, 693, 694, 695, 697, 698, 699, 700, 702, 703, 704, 705,
    707, 708, 709, 710, 712, 713, 714, 715, 716, 718, 719, 720, 721, 722, 724,
    725, 726, 727, 728, 730, 731, 732, 733, 734, 736, 737, 738, 739, 740, 741,
    743, 744, 745, 746, 747, 748, 750, 751, 752, 753, 754, 755, 756, 758, 759,
    760, 761, 762, 763, 764, 766, 767, 768, 769, 770, 771, 772, 773, 774, 776,
    777, 778, 779, 780, 781, 782, 783, 784, 785, 786, 788, 789, 790, 791, 792,
    793, 794, 795, 796, 797, 798, 799, 800, 801, 802, 803, 804, 805, 806, 807,
    809, 810, 811, 812, 813, 814, 815, 816, 817, 818, 819, 820, 821, 822, 823,
    824, 825, 826, 827, 828, 829, 830, 830, 831, 832, 833, 834, 835, 836, 837,
    838, 839, 840, 841, 842, 843, 844, 845, 846, 847, 848, 848, 849, 850, 851,
    852, 853, 854, 855, 856, 857, 858, 858, 859, 860, 861, 862, 863, 864, 865,
    866, 866, 867, 868, 869, 870, 871, 872, 872, 873, 874, 875, 876, 877, 877,
    878, 879, 880, 881, 882, 882, 883, 884, 885, 886, 887, 887, 888, 889, 890,
    891, 891, 892, 893, 894, 894, 895, 896, 897, 898, 898, 899, 900, 901, 901,
    902, 903, 904, 904, 905, 906, 907, 907, 908, 909, 909, 910, 911, 912, 912,
    913, 914, 914, 915, 916, 917, 917, 918, 919, 919, 920, 921, 921, 922, 923,
    923, 924, 925, 925, 926, 927, 927, 928, 929, 929, 930, 931, 931, 932, 932,
    933, 934, 934, 935, 936, 936, 937, 937, 938, 939, 939, 940, 940, 941, 942,
    942, 943, 943, 944, 944, 945, 946, 946, 947, 947, 948, 948, 949, 949, 950,
    951, 951, 952, 952, 953, 953, 954, 954, 955, 955, 956, 956, 957, 957, 958,
    958, 959, 959, 960, 960, 961, 961, 962, 962, 963, 963, 964, 964, 965, 965,
    965, 966, 966, 967, 967, 968, 968, 969, 969, 969, 970, 970, 971, 971, 971,
    972, 972, 973, 973, 973, 974, 974, 975, 975, 975, 976, 976, 977, 977, 977,
    978, 978, 978, 979, 979, 979, 980, 980, 980, 981, 981, 981, 982, 982, 982,
    983, 983, 983, 984, 984, 984, 985, 985, 985, 985, 986, 986, 986, 987, 987,
    987, 987, 988, 988, 988, 989, 989, 989, 989, 990, 990, 990, 990, 990, 991,
    991, 991, 991, 992, 992, 992, 992, 992, 993, 993, 993, 993, 993, 994, 994,
    994, 994, 994, 995, 995, 995, 995, 995, 995, 996, 996, 996, 996, 996, 996,
    996, 997, 997, 997, 997, 997, 997, 997, 997, 998, 998, 998, 998, 998, 998,
    998, 998, 998, 998, 998, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999,
    999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999,
};
// Spot checks on the literals: entry 300 is 30.0 degrees, and entry 899 is 89.9 degrees. A dropped
// literal would shift the tail and leave entry 899 at zero, which fails the build.
static_assert(kSinTable[300] == 500 && kSinTable[899] == 999);

// The single-precision value of pi the angle helpers divide by.
constexpr float kPiF = 3.1415927410125732f;

int32_t ClampChannel(float value)
{
    // Truncate toward zero, then clamp; NaN counts as 0.
    if (!(value > 0.0f))
        return 0;
    // Tested before the cast, because converting a float beyond the int32_t range, infinity
    // included, is undefined.
    if (value >= 255.0f)
        return 255;
    return static_cast<int32_t>(value);
}

// Expects arguments in 0..255, since nothing is masked here and a larger value would spill into
// the next channel. The channels 255, 128, 0, 64 give 0xFF800040.
uint32_t PackColor(int32_t a, int32_t r, int32_t g, int32_t b)
{
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

int32_t Channel(uint32_t colour, int shift) { return int32_t((colour >> shift) & 0xffu); }
} // namespace

int32_t SinTable(int32_t angle)
{
    // The remainder takes the sign of the angle, so one added turn makes it 0..3599. An angle of
    // -300 becomes 3300, reads entry 299 and gives -498.
    int32_t c = angle % 3600;
    if (c < 0)
        c += 3600;
    // The second and fourth quadrants read the table mirrored around 1799 and 3599.
    if (c < 900)
        return kSinTable[c];
    // A quarter turn, 900, reads entry 899, so results span -999..999.
    if (c < 1800)
        return kSinTable[1799 - c];
    if (c < 2700)
        return -kSinTable[c - 1800];
    return -kSinTable[3599 - c];
}

// Uses cos(x) = sin(x + 90 degrees). The reduced sum lies in -2699..4499, which SinTable reduces
// again; CosTable(0) reads entry 899 and gives 999.
int32_t CosTable(int32_t angle)
{
    // Reduce first so that angle + 900 cannot overflow.
    return SinTable(angle % 3600 + 900);
}

// Gives the direction of (x, y) in thousandths of a degree, 0..359999. The point (0, -1) yields
// -90000, and one added turn makes that 270000.
int32_t Atan2Deg1000(float x, float y)
{
    const float radians = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    const float value = radians / kPiF * 180000.0f;
    if (!std::isfinite(value))
        return 0;
    int32_t result = static_cast<int32_t>(value);
    // A fraction between -1 and 0 has already been truncated to 0, so the sum never reaches
    // 360000.
    if (result < 0)
        result += 360000;
    return result;
}

float PowF(float base, float exponent)
{
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

int32_t CountBits(uint32_t value) { return std::popcount(value); }

// Zero has no set bit and gives 32.
int32_t CountTrailingZeros(uint32_t value) { return std::countr_zero(value); }

int32_t PosMod(int32_t a, int32_t b)
{
    if (b <= 0)
        return 0;
    // Same result as adding b to a negative a until it is not negative, without the loop.
    int32_t r = a % b;
    // The remainder is greater than -b, so one addition is enough: -7 modulo 5 gives -2, then 3.
    if (r < 0)
        r += b;
    return r;
}

int64_t TruncateSaturating(double value)
{
    // NaN fails both comparisons below and would reach the cast, where it is undefined.
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; anything at or beyond it (either sign) saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Builds the axis-angle rotation matrix and multiplies the vector as a row. The angle is in
// radians; a quarter turn about +z takes (1, 0, 0) to (0, 1, 0) within rounding.
void RotateVectorAboutAxis(float out[3], const float vector[3], const float axis[3], float angle)
{
    const float lengthSq = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
    // An axis without length has no direction; out then keeps whatever it held before the call.
    if (lengthSq == 0.0f)
        return;
    // Normalise the axis; the rotation matrix below assumes a unit axis.
    const float length = std::sqrt(lengthSq);
    const float x = axis[0] / length;
    const float y = axis[1] / length;
    const float z = axis[2] / length;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float h = 1.0f - c;

    const float m00 = c + h * x * x, m01 = h * x * y + s * z, m02 = h * x * z - s * y;
    const float m10 = h * x * y - s * z, m11 = c + h * y * y, m12 = h * y * z + s * x;
    const float m20 = h * x * z + s * y, m21 = h * y * z - s * x, m22 = c + h * z * z;

    // The copies let out be the same array as vector; axis has been fully read by now too.
    const float vx = vector[0], vy = vector[1], vz = vector[2];
    out[0] = vx * m00 + vy * m10 + vz * m20;
    out[1] = vx * m01 + vy * m11 + vz * m21;
    out[2] = vx * m02 + vy * m12 + vz * m22;
}

void SplitColor(uint32_t colour, int32_t& a, int32_t& r, int32_t& g, int32_t& b)
{
    a = Channel(colour, 24);
    r = Channel(colour, 16);
    g = Channel(colour, 8);
    b = Channel(colour, 0);
}

void ColorToFloat(uint32_t colour, float& a, float& r, float& g, float& b)
{
    a = float(Channel(colour, 24)) / 255.0f;
    r = float(Channel(colour, 16)) / 255.0f;
    g = float(Channel(colour, 8)) / 255.0f;
    b = float(Channel(colour, 0)) / 255.0f;
}

// Products are truncated, so 0.5 becomes 127; inputs below 0 or above 1 end at 0 or 255.
uint32_t FloatToColor(float a, float r, float g, float b)
{
    return PackColor(ClampChannel(a * 255.0f), ClampChannel(r * 255.0f), ClampChannel(g * 255.0f),
                     ClampChannel(b * 255.0f));
}

// Factors above 1 saturate each channel by itself: 200 times 1.5 gives 255, not a carry into the
// next channel.
uint32_t ScaleColor(uint32_t colour, float fa, float fr, float fg, float fb)
{
    return PackColor(ClampChannel(float(Channel(colour, 24)) * fa), ClampChannel(float(Channel(colour, 16)) * fr),
                     ClampChannel(float(Channel(colour, 8)) * fg), ClampChannel(float(Channel(colour, 0)) * fb));
}

uint32_t ModulateColor(uint32_t colour, uint32_t other)
{
    // channel x other / 255, truncated: exact in integers (never above 255).
    uint32_t result = 0;
    // 255 in one colour keeps the other's channel unchanged, and 128 with 128 gives 16384 / 255 =
    // 64.
    for (int shift = 0; shift < 32; shift += 8)
        result |= uint32_t(Channel(colour, shift) * Channel(other, shift) / 255) << shift;
    return result;
}

uint32_t LerpColor(uint32_t from, uint32_t to, float t)
{
    // Alpha is blended like the colours. With t outside 0..1 the sum can run past the end points,
    // and ClampChannel holds it to 0..255; 100 to 200 at 0.25 gives 125.
    const float u = 1.0f - t;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float v = u * float(Channel(from, shift)) + t * float(Channel(to, shift));
        result |= uint32_t(ClampChannel(v)) << shift;
    }
    return result;
}

// Blends along an S-shaped logistic curve that grows steeper with a larger positive gain. t is not
// clamped here.
float SigmoidLerp(float from, float to, float t, float gain)
{
    if (t == 0.0f)
        return from;
    if (t == 1.0f)
        return to;
    float s;
    if (gain == 0.0f) {
        // The curve flattens into the straight line as the gain goes to 0; the formula
        // itself would divide by zero there.
        s = t;
    } else {
        const float e0 = std::exp(-gain);
        // r stretches the curve so that it meets both ends. At t = 1, e1 equals e0 and q * r is 1,
        // giving s = 1; towards t = 0 the product goes to -1 and s to 0; at t = 0.5, q is 0 and s
        // = 0.5.
        const float r = (1.0f + e0) / (1.0f - e0);
        const float e1 = std::exp(-gain * (2.0f * t - 1.0f));
        // For a huge gain e1 overflows; the quotient then tends to -1 (or +1 for e1 -> 0).
        const float q = std::isinf(e1) ? -1.0f : (1.0f - e1) / (1.0f + e1);
        s = 0.5f * (1.0f + q * r);
    }
    return from * (1.0f - s) + to * s;
}

void AppendString128(char buffer[128], const char* text)
{
    if (!text || !buffer)
        return;
    // A buffer without a terminator counts as 127 long, so nothing is added and the last byte
    // becomes zero. With 120 characters present, 7 more fit.
    const size_t length = strnlen(buffer, 127);
    const size_t added = strnlen(text, 127 - length);
    std::memmove(buffer + length, text, added);
    std::memset(buffer + length + added, 0, 128 - length - added);
}

void CopyString32(char destination[32], const char* source)
{
    // A null source leaves the destination as it was, whereas CopyString256 clears from its start
    // position for null text.
    if (!source || !destination)
        return;
    const size_t length = strnlen(source, 31);
    // memmove: a name may be copied onto itself or an overlapping buffer.
    std::memmove(destination, source, length);
    std::memset(destination + length, 0, 32 - length);
}

int32_t CompareStringNoCase(const char* a, const char* b)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    const auto lower = [](char ch) {
        return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    };
    for (;; ++a, ++b) {
        if (lower(*a) != lower(*b))
            return int32_t(static_cast<signed char>(*a)) - int32_t(static_cast<signed char>(*b));
        // Both characters are equal here, so a terminator in one is a terminator in both. A
        // shorter string has already left through the return above.
        if (*a == '\0')
            return 0;
    }
}

int32_t CutExtension(char* text)
{
    if (!text)
        return 0;
    // The first dot decides, so a.b.c becomes a. Text without a dot stays whole and still answers
    // 1.
    if (char* dot = std::strchr(text, '.'))
        *dot = '\0';
    return 1;
}

void ClearMemory(void* buffer, size_t n)
{
    if (buffer && n)
        std::memset(buffer, 0, n);
}

void FillWords(void* buffer, size_t count, uint32_t value)
{
    if (!buffer)
        return;
    // count is in 32-bit words: 4 writes 16 bytes. Copying through memcpy lets the buffer have any
    // alignment.
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (size_t i = 0; i < count; ++i)
        std::memcpy(bytes + i * sizeof value, &value, sizeof value);
}

void AppendString256(char buffer[256], const char* text)
{
    // Checked before strnlen reads the buffer. Null text is passed on and merely clears the part
    // after the existing string.
    if (!buffer)
        return;
    // A buffer that holds no terminator is treated as 255 characters long.
    CopyString256(buffer, text, strnlen(buffer, 255));
}

// Starting at 0 replaces the old content; null text leaves an all-zero buffer.
void CopyStringFixed256(char buffer[256], const char* text) { CopyString256(buffer, text, 0); }

// The music entries all name the one music archive.
const char* const ArchiveNameTable[kArchiveNameCount] = {
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
    "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac", "ABCD.pac",
};

void CopyString256(char buffer[256], const char* text, size_t start)
{
    if (!buffer)
        return;
    // Capped at 255 to keep the last byte for the terminator. From start 250 a text of 10
    // characters is cut to 5, filling bytes 250..254.
    size_t length = start < 255 ? start : 255;
    if (text) {
        const size_t add = strnlen(text, 255 - length);
        std::memmove(buffer + length, text, add);
        length += add;
    }
    std::memset(buffer + length, 0, 256 - length);
}
