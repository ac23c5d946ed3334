// QorEmbeddedPictureTest.cpp - the module's picture decoded from its MIME
// text in memory and drawn: messages without attachments, attachment numbers
// outside the count, damaged base64, and windows without a handle.
#include <filesystem>
#include <set>
#include <string>

#include "KyWinPaint.h"
#include "QorEmbeddedPicture.h"
#include "QorUiPicture.h"
#include "QorZelmModuleTest.h"

namespace {

namespace fs = std::filesystem;

// Takes a snapshot of the names directly inside the temporary directory, without descending into
// subdirectories. A set is used because directory iteration has no fixed order, so two snapshots
// can be compared with a plain equality.
std::set<fs::path> temporaryFiles()
{
  std::set<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
    files.insert(entry.path());
  return files;
}

class QorEmbeddedPictureTest : public QorZelmModuleTest {};

TEST_F(QorEmbeddedPictureTest, TheModulesTextHoldsOnePictureNamedAsItsAttachment)
{
  QorMimeMessage message;
  ASSERT_TRUE(message.loadText(qorEmbeddedPictureMime()));
  // Asserted, not just expected: the lines below address attachment 1, and attachment numbers
  // count from 1.
  ASSERT_EQ(message.attachmentCount(), 1);
  EXPECT_EQ(message.attachmentName(1), "rc1.png");
  QorUiPicture picture;
  EXPECT_TRUE(message.loadAttachmentPicture(1, picture));
  EXPECT_TRUE(picture.hasPicture());
  // The picture answers its size in pixels of a given device, so a memory device compatible with
  // the screen stands in for a window.
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(picture.pixelWidth(dc), 120);
  EXPECT_EQ(picture.pixelHeight(dc), 80);
  DeleteDC(dc);
}

TEST_F(QorEmbeddedPictureTest, AttachmentNumbersOutsideTheCountAnswerFalse)
{
  QorMimeMessage message;
  ASSERT_TRUE(message.loadText(qorEmbeddedPictureMime()));
  QorUiPicture picture;
  // With one attachment only number 1 is valid: 0 lies just below the range, 2 just above it, and
  // -1 covers negative numbers.
  for (int n : {0, 2, -1})
    EXPECT_FALSE(message.loadAttachmentPicture(n, picture)) << n;
  // The same picture went through all three refused loads, so this also shows that a refusal
  // leaves it empty.
  EXPECT_FALSE(picture.hasPicture());
}

// One text and what loading it must give. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct MimeCase {
  const char* name;
  const char* text;
  bool loads;
  int attachments;
};

// Derives straight from the GoogleTest base and not from the module's fixture, since these cases
// only parse text and load no picture.
class QorMimeMessageTest : public ::testing::TestWithParam<MimeCase> {};

TEST_P(QorMimeMessageTest, ReadsTheAttachmentsOfTheText)
{
  const MimeCase& c = GetParam();
  QorMimeMessage message;
  EXPECT_EQ(message.loadText(c.text), c.loads);
  // Read after a failed load too: a refused text must leave a count of 0, not the attachments
  // found before the damage.
  EXPECT_EQ(message.attachmentCount(), c.attachments);
}

// Having no attachment is no failure, so plain text loads with a count of 0, while an attachment
// that can't be decoded fails the whole text: '*' is outside the base64 alphabet, and 8bit is
// another encoding. In the multipart case the text part is not counted, which leaves 2 of 3 parts,
// one with a quoted file name and one without quotes or a content type.
INSTANTIATE_TEST_SUITE_P(
    Texts, QorMimeMessageTest,
    ::testing::Values(
        MimeCase{"PlainTextWithoutAttachment",
                 "MIME-Version: 1.0\nContent-Type: text/plain\n\nHi\n", true, 0},
        MimeCase{"NoHeaderBlock", "just some words", false, 0},
        MimeCase{"DamagedBase64",
                 "Content-Type: image/png; name=\"a.png\"\nContent-Transfer-Encoding: base64\n\n"
                 "iVBO*w0K\n",
                 false, 0},
        MimeCase{"AttachmentNotInBase64",
                 "Content-Type: image/png; name=\"a.png\"\nContent-Transfer-Encoding: 8bit\n\nxx\n",
                 false, 0},
        MimeCase{
            "TwoPartsOfAMultipartMessage",
            "Content-Type: multipart/mixed; boundary=\"XX\"\n\n--XX\nContent-Type: text/plain\n\n"
            "hello\n--XX\nContent-Type: image/png\nContent-Disposition: attachment; "
            "filename=\"b.png\"\nContent-Transfer-Encoding: base64\n\nAAEC\n--XX\n"
            "Content-Disposition: attachment; filename=c.bin\n"
            "Content-Transfer-Encoding: base64\n\nAAE=\n--XX--\n",
            true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorEmbeddedPictureTest, AMessageWithoutAttachmentsDrawsNothing)
{
  HDC dc = CreateCompatibleDC(nullptr);
  const RECT rect{0, 0, 40, 30};
  EXPECT_FALSE(qorDrawMimePicture("Content-Type: text/plain\n\nno picture\n", dc, rect));
  DeleteDC(dc);
}

TEST_F(QorEmbeddedPictureTest, DrawingLeavesNoFileBehind)
{
  const std::set<fs::path> before = temporaryFiles();
  HDC dc = CreateCompatibleDC(nullptr);
  // Only the result and the directory are checked here, never a pixel, so the colour depth of this
  // bitmap does not matter.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 80);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT rect{0, 0, 120, 80};
  EXPECT_TRUE(qorDrawMimePicture(qorEmbeddedPictureMime(), dc, rect));
  // The bitmap must leave the device before it is deleted, because GDI does not delete a bitmap
  // that is still selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EXPECT_EQ(temporaryFiles(), before);
}

TEST_F(QorEmbeddedPictureTest, AWindowWithoutAHandleIsLeftAlone)
{
  EXPECT_FALSE(qorDrawEmbeddedPicture(nullptr));
  // A CWnd that was constructed but never created, so it has no window handle; the call has to
  // answer false for it as it does for a null pointer.
  CWnd unmade;
  EXPECT_FALSE(qorDrawEmbeddedPicture(&unmade));
}

} // namespace

/// A picture whose base64 text ends on each of the three group lengths:
/// the bytes of a short last group belong to the picture as much as any.
struct TailCase {
  const char* name;
  const char* base64; // a red bitmap one row high
  int width;
};

// The fixture's base already brings in the GoogleTest class, so the parameter comes from
// WithParamInterface; TestWithParam would add that class a second time.
class QorMimeBase64TailTest : public QorEmbeddedPictureTest,
                              public ::testing::WithParamInterface<TailCase> {};

TEST_P(QorMimeBase64TailTest, TheLastGroupsBytesAreKept)
{
  const TailCase& c = GetParam();
  // A message of a single part: the empty line ends the headers and the rest is the body. The name
  // in the content type is enough to make it attachment 1, with no disposition header.
  const std::string text = std::string("Content-Type: image/bmp; name=\"red.bmp\"\n"
                                       "Content-Transfer-Encoding: base64\n\n") +
                           c.base64 + "\n";
  QorMimeMessage message;
  ASSERT_TRUE(message.loadText(text));
  QorUiPicture picture;
  ASSERT_TRUE(message.loadAttachmentPicture(1, picture)) << "a bitmap cut short is refused";
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(picture.pixelWidth(dc), c.width);
  DeleteDC(dc);
}

// Four base64 characters carry three bytes, and each '=' takes one away: the last group holds 1
// byte with two signs, 2 with one sign and 3 with none. The widths differ too, so each case checks
// its own bitmap.
INSTANTIATE_TEST_SUITE_P(
    Groups, QorMimeBase64TailTest,
    ::testing::Values(
        TailCase{
            "TwoPaddingSigns",
            "Qk06AAAAAAAAADYAAAAoAAAAAQAAAAEAAAABABgAAAAAAAQAAAATCwAAEwsAAAAAAAAAAAAAAAD/AA==", 1},
        TailCase{"OnePaddingSign",
                 "Qk0+AAAAAAAAADYAAAAoAAAAAgAAAAEAAAABABgAAAAAAAgAAAATCwAAEwsAAAAAAAAAAAAAAAD/AAD/"
                 "AAA=",
                 2},
        TailCase{"NoPadding",
                 "Qk1CAAAAAAAAADYAAAAoAAAAAwAAAAEAAAABABgAAAAAAAwAAAATCwAAEwsAAAAAAAAAAAAAAAD/AAD/"
                 "AAD/AAAA",
                 3}),
    [](const auto& info) { return std::string(info.param.name); });
