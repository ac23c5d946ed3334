// QorMimePictureDrawingTest.cpp - what a MIME picture leaves on the device:
// the first attachment, scaled into the rectangle and nowhere else, and the
// module's picture filling a window's client area.
#include <string>

#include "KyWinPaint.h"
#include "QorEmbeddedPicture.h"
#include "QorZelmModuleTest.h"

namespace {

// 4 by 2 pixels of one colour each, as PNG in base64.
constexpr const char* kRedPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAEElEQVR4nGP4z8AARwzIHABvqgf5gNwAKAAAAABJRU5E"
    "rkJggg==";
constexpr const char* kBluePng =
    "iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAD0lEQVR4nGNgYPiPhJA4AF+6B/lJ0O7iAAAAAElFTkSu"
    "QmCC";

// Pure colours allow exact comparison: scaling a picture of a single colour mixes equal pixels
// only, so the colour stays the same at any size.
constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// Builds one attachment part, headers first. The name and filename stand on continuation lines
// that begin with a tab, so they are found only if folded headers are joined. It starts without an
// empty line, so another header can be put before it to make a whole message.
std::string picturePart(const char* file, const char* base64)
{
  return std::string("Content-Type: image/png;\n\tname=\"") + file +
         "\"\nContent-Transfer-Encoding: base64\nContent-Disposition: attachment;\n"
         "\tfilename=\"" +
         file + "\"\n\n" + base64 + "\n";
}

// Both parts must end with a newline, because a boundary counts only at the start of a line. The
// last boundary carries two more dashes, which close the message.
std::string multipart(const std::string& first, const std::string& second)
{
  return "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"QQ\"\n\n--QQ\n" + first +
         "--QQ\n" + second + "--QQ--\n";
}

/// A white memory device of the size, drawn on and read back.
class WhiteDevice {
public:
  WhiteDevice(int width, int height)
      : mDc(CreateCompatibleDC(nullptr)), mBitmap(colourBitmap(width, height)),
        mOld(SelectObject(mDc, mBitmap))
  {
    // A bitmap created without bits has undefined contents, so it is filled before use. FillRect
    // leaves out the right and bottom edges, hence the full width and height here.
    const RECT all{0, 0, width, height};
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(mDc, &all, white);
    DeleteObject(white);
  }
  ~WhiteDevice()
  {
    // The first bitmap goes back into the device before the own one is deleted, and the device
    // goes last.
    SelectObject(mDc, mOld);
    DeleteObject(mBitmap);
    DeleteDC(mDc);
  }
  HDC dc() const { return mDc; }
  // The point must lie inside the bitmap; outside it GetPixel answers CLR_INVALID, which equals no
  // colour used here.
  COLORREF at(int x, int y) const { return GetPixel(mDc, x, y); }

private:
  /// 32 bits a pixel: one made compatible with a fresh memory device has but one.
  static HBITMAP colourBitmap(int width, int height)
  {
    return CreateBitmap(width, height, 1, 32, nullptr);
  }
  // Members are initialised in this order, and selecting the bitmap for mOld needs both the device
  // and the bitmap, so the order must stay.
  HDC mDc;
  HBITMAP mBitmap;
  HGDIOBJ mOld;
};

using QorMimePictureDrawingTest = QorZelmModuleTest;

struct FirstPictureCase {
  const char* name;
  std::string mime;
  COLORREF drawn;
};

TEST_F(QorMimePictureDrawingTest, TheFirstAttachmentIsTheOneDrawn)
{
  // Red and blue are tried in both orders, so taking the last attachment or a fixed one fails a
  // case. The text body shows that the first attachment counts, not the first part.
  const FirstPictureCase cases[] = {
      {"RedBeforeBlue", multipart(picturePart("a.png", kRedPng), picturePart("b.png", kBluePng)),
       kRed},
      {"BlueBeforeRed", multipart(picturePart("a.png", kBluePng), picturePart("b.png", kRedPng)),
       kBlue},
      {"ATextBodyBeforeThePicture",
       multipart("Content-Type: text/plain\n\nThe picture follows.\n",
                 picturePart("b.png", kBluePng)),
       kBlue},
      {"OnePictureAlone", "MIME-Version: 1.0\n" + picturePart("rc1.png", kRedPng), kRed},
  };
  for (const FirstPictureCase& c : cases) {
    // A fresh white device for each case, so a colour left by the case before can't pass for a
    // drawn one.
    WhiteDevice device(8, 4);
    const RECT rect{0, 0, 8, 4};
    EXPECT_TRUE(qorDrawMimePicture(c.mime, device.dc(), rect)) << c.name;
    EXPECT_EQ(device.at(4, 2), c.drawn) << c.name;
  }
}

TEST_F(QorMimePictureDrawingTest, ThePictureFillsTheRectangleAndNothingElse)
{
  WhiteDevice device(40, 40);
  // The right and bottom edges are exclusive: the picture covers x 10 to 29 and y 12 to 19, so 4
  // by 2 pixels grow to 20 by 8. The points below sit on the last pixel inside and the first one
  // outside.
  const RECT rect{10, 12, 30, 20};
  ASSERT_TRUE(
      qorDrawMimePicture("MIME-Version: 1.0\n" + picturePart("r.png", kRedPng), device.dc(), rect));
  struct Point {
    const char* where;
    int x, y;
    COLORREF colour;
  };
  const Point points[] = {
      {"top left corner", 10, 12, kRed}, {"bottom right corner", 29, 19, kRed},
      {"middle", 20, 16, kRed},          {"left of it", 9, 16, kWhite},
      {"right of it", 30, 16, kWhite},   {"above it", 20, 11, kWhite},
      {"below it", 20, 20, kWhite},      {"the device's corner", 0, 0, kWhite},
  };
  for (const Point& p : points)
    EXPECT_EQ(device.at(p.x, p.y), p.colour) << p.where;
}

using QorEmbeddedPictureWindowTest = QorZelmModuleTest;

TEST_F(QorEmbeddedPictureWindowTest, TheModulesPictureFillsTheWindowsClientArea)
{
  constexpr int kWide = 240, kHigh = 160;
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, "#32770", "Picture", WS_POPUP | WS_VISIBLE,
                              RECT{0, 0, kWide, kHigh}, nullptr, 0));
  // The client area starts at 0,0, so its right and bottom are also its width and height, as the
  // device below uses them.
  RECT client{};
  window.GetClientRect(&client);
  ASSERT_TRUE(qorDrawEmbeddedPicture(&window));
  // The same picture drawn over a device of the client's size.
  WhiteDevice expected(client.right, client.bottom);
  ASSERT_TRUE(qorDrawMimePicture(qorEmbeddedPictureMime(), expected.dc(), client));
  HDC dc = GetDC(window.GetSafeHwnd());
  // The centre and three points near the corners are compared with the second drawing, so no
  // colour of the picture has to be written down here. For a client of 240 by 160 they are (2,2),
  // (120,80), (237,157) and (237,2).
  for (const POINT p : {POINT{2, 2}, POINT{client.right / 2, client.bottom / 2},
                        POINT{client.right - 3, client.bottom - 3}, POINT{client.right - 3, 2}})
    EXPECT_EQ(GetPixel(dc, p.x, p.y), expected.at(p.x, p.y)) << p.x << "," << p.y;
  // The checks above only expect, so a wrong pixel still reaches this release, which needs the
  // window to exist.
  ReleaseDC(window.GetSafeHwnd(), dc);
  window.DestroyWindow();
}

} // namespace
