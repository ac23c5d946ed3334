// QorEmbeddedPicture.h - the picture the regional module carries as the
// text of a MIME message with one image attachment in base64, decoded in
// memory and drawn scaled into a window or a rectangle of a device.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "KyAfxWnd.h"

class QorUiPicture;

/// The module's picture as a MIME message; the same text for the module's life.
const std::string& qorEmbeddedPictureMime();

/// A MIME message read from its text: its attachments (the parts with a
/// file name, or a disposition of attachment), each decoded from base64.
class QorMimeMessage {
public:
  /// False (no attachments kept) for a text without a header block or an
  /// attachment whose base64 is damaged.
  bool loadText(std::string_view text);
  int attachmentCount() const { return int(mAttachments.size()); }
  /// The file name of attachment n (from 1); empty outside the count.
  std::string attachmentName(int n) const;
  /// Attachment n (from 1) into the picture; false outside 1 to the count,
  /// or when its bytes hold no picture. Nothing touches the file system.
  bool loadAttachmentPicture(int n, QorUiPicture& picture) const;

private:
  struct Attachment {
    std::string fileName;
    std::vector<std::uint8_t> bytes;
  };
  /// One entity: its headers, then a body or, for a multipart one, its parts.
  bool readEntity(std::string_view entity);
  std::vector<Attachment> mAttachments;
};

/// Draws the first attachment of the text scaled into the rectangle; false
/// when nothing was drawn.
bool qorDrawMimePicture(std::string_view mime, HDC dc, const RECT& rect);
/// Draws the module's picture into the window's client area; nothing for a
/// null window or one without a handle.
bool qorDrawEmbeddedPicture(CWnd* window);
