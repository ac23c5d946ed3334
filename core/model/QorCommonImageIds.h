// QorCommonImageIds.h - the numbers of the shared pictures in the object
// library's resource folder: icons, bitmaps and image-list strips (each
// strip's mask is the next number).
#pragma once

inline constexpr int kQorIconCount = 130;
inline constexpr int kQorBitmapCount = 6;
inline constexpr int kQorBitmapIds[kQorBitmapCount] = {13268, 13269, 13253, 13252, 13251, 13250};

inline constexpr int kQorImageList0 = 13264;
inline constexpr int kQorImageList1 = 13266;
inline constexpr int kQorImageList2 = 13262;
inline constexpr int kQorImageList3 = 13260;
inline constexpr int kQorImageList4 = 14305;
inline constexpr int kQorImageListIds[5] = {kQorImageList0, kQorImageList1, kQorImageList2,
                                            kQorImageList3, kQorImageList4};
/// The strip of the class-icon list's first ten images; image 9 is the generic object.
inline constexpr int kQorClassImageList = 13254;

/// Icons 120 to 128 are images 0 to 8 of the class-icon list.
inline constexpr int kQorFirstClassListIcon = 120;
inline constexpr int kQorClassListIcons = 9;

/// The index in image list 0 of icons 53 to 55; -1 for other icons.
constexpr int qorIconListZeroImage(int n)
{
  return n == 53 ? 1 : n == 54 ? 0 : n == 55 ? 2 : -1;
}

/// The picture of icon n in the resource folder; 0 for an icon taken from
/// an image list or a number out of range.
constexpr int qorIconResourceId(int n)
{
  if (n < 0 || n >= kQorIconCount || qorIconListZeroImage(n) >= 0 ||
      (n >= kQorFirstClassListIcon && n < kQorFirstClassListIcon + kQorClassListIcons))
    return 0;
  return n == 3 ? 13380 : n == 23 ? 13381 : 14400 + n;
}
