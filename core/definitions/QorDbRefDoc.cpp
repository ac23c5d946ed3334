// QorDbRefDoc.cpp - reference documents and text notes: their texts,
// filing, and the note kept in an object's extension dictionary.
#include "QorDbRefDoc.h"

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorFilingConvention.h"
#include "QorShortcuts.h"

namespace {
// The DXF group codes of the two classes. A text note uses code 3 for every piece but the last and
// code 1 for the last, so a short note is a single group 1.
constexpr int kNameGroup = 2;
constexpr int kLastPieceGroup = 1;
constexpr int kPieceGroup = 3;
// Both limits count bytes, not characters. A piece normally stops at 253, which leaves one spare
// byte to finish a two-byte character without passing 254.
constexpr std::size_t kLongestPiece = 254;
constexpr std::size_t kPiece = 253;
constexpr unsigned kNoteNotKeptText = 14066;

bool isContinuationByte(char c)
{
  // In UTF-8 every byte after the first of a character has the form 10xxxxxx, so the top two bits
  // are enough to tell.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// The length of the next piece of a long text: 253 bytes, 254 when that
/// ends a character of two bytes, and fewer when a longer character would be
/// split, so that no group passes 254 bytes.
std::size_t pieceLength(const std::string& text, std::size_t from)
{
  // True when a cut after this many bytes would fall inside a character. The end of the text never
  // counts as a split.
  const auto splits = [&](std::size_t length) {
    return from + length < text.size() && isContinuationByte(text[from + length]);
  };
  std::size_t length = kPiece;
  if (splits(length))
    ++length;
  // Backs up to the first byte of the character. If a three-byte character starts at offset 252,
  // the length goes from 253 to 254 and then down to 252, and the character opens the next piece
  // whole.
  while (length > 1 && splits(length))
    --length;
  // Text that isn't valid UTF-8 can run the loop down to 1 and still split. The plain 253 bytes
  // are taken then; the result is never 0, so the caller's loop always moves on.
  return splits(length) ? kPiece : length;
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbRefDoc, QorDbObject, 21, 0, 129, []() -> KyRxObject* { return new QorDbRefDoc; },
    "QOR_REF_DOC", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbRefDoc, QorDbObject, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbTextNote, QorDbObject, 21, 0, 129, []() -> KyRxObject* { return new QorDbTextNote; },
    "QOR_TEXT_NOTE", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbTextNote, QorDbObject, gQorCoreModule, -1, -1);

// ---- reference documents ----

const std::string& QorDbRefDoc::documentName() const
{
  assertReadEnabled();
  return mName;
}

// Refuses an empty name or one of more than kLongestName bytes before asking for write access, so
// a refused name leaves the object as it was.
Kymo::ErrorStatus QorDbRefDoc::setDocumentName(const std::string& name)
{
  if (name.empty())
    return Kymo::eInvalidInput;
  if (name.size() > kLongestName)
    return Kymo::eStringTooLong;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mName = name;
  return Kymo::eOk;
}

// The order of base fields, version and name is the format itself; qdfInFields has to read the
// same sequence.
Kymo::ErrorStatus QorDbRefDoc::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeString(mName);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbRefDoc::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read into a local first, so a failed read or an overlong name leaves the present name alone.
  // An empty name is accepted here, unlike in setDocumentName, since an object that was never
  // named writes one.
  std::string name;
  filer->readString(&name);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (name.size() > kLongestName)
    return qorQdfFail(filer, Kymo::eInvalidInput, "a reference document name is too long");
  mName = std::move(name);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRefDoc::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Tested before the base class writes, so a refused filer gets no groups at all.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbRefDoc", kCurrentVersion);
  return filer->writeString(kNameGroup, mName);
}

Kymo::ErrorStatus QorDbRefDoc::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbRefDoc", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    if (item.code != kNameGroup)
      return false;
    setDocumentName(item.asString());
    return true;
  });
}

Kymo::ErrorStatus QorDbRefDoc::open(QorDbRefDoc*& document, KyDbObjectId id, KyDbOpenMode mode,
                                    bool openErased)
{
  return qorOpenFamilyObject(document, id, mode, openErased);
}

// ---- text notes ----

const std::string& QorDbTextNote::text() const
{
  assertReadEnabled();
  return mText;
}

Kymo::ErrorStatus QorDbTextNote::setText(const std::string& text)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mText = text;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbTextNote::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeString(mText);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbTextNote::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::string text;
  filer->readString(&text);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mText = std::move(text);
  return Kymo::eOk;
}

// Cuts the text into groups that dxfInFields joins again in order. With 600 ASCII bytes the groups
// hold 253, 253 and 94 bytes; 254 bytes still fit in one.
Kymo::ErrorStatus QorDbTextNote::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbTextNote", kCurrentVersion);
  std::size_t at = 0;
  // The subtraction can't wrap: a piece is at most 254 bytes and is cut only while more than that
  // remain, so at stays below the size and the last group gets at least one byte.
  while (mText.size() - at > kLongestPiece) {
    const std::size_t length = pieceLength(mText, at);
    filer->writeString(kPieceGroup, std::string_view(mText).substr(at, length));
    at += length;
  }
  // Written even for an empty text, so that reading it back replaces an older text with the empty
  // one.
  return filer->writeString(kLastPieceGroup, std::string_view(mText).substr(at));
}

Kymo::ErrorStatus QorDbTextNote::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbTextNote", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Pieces are gathered here because setText replaces the whole text; calling it for each group
  // would keep only the last piece.
  std::string joined;
  bool any = false;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != kPieceGroup && item.code != kLastPieceGroup)
      return false;
    joined += item.asString();
    any = true;
    return true;
  });
  // The old text stays when reading fails or no text group came, so a partly read note never
  // replaces it.
  if (es == Kymo::eOk && any)
    setText(joined);
  return es;
}

Kymo::ErrorStatus QorDbTextNote::open(QorDbTextNote*& note, KyDbObjectId id, KyDbOpenMode mode,
                                      bool openErased)
{
  return qorOpenFamilyObject(note, id, mode, openErased);
}

// ---- notes on objects ----

namespace {
/// The note of the dictionary, open in the mode; holding nothing when it has none.
KyDbOpenGuard<QorDbTextNote> noteIn(const KyDbDictionary& dictionary, KyDbOpenMode mode)
{
  KyDbObjectId id;
  // The status isn't looked at; a missing note shows only as a guard that holds nothing, which
  // both callers test.
  dictionary.getAt(QorDbTextNote::kKey, id);
  return KyDbOpenGuard<QorDbTextNote>(id, mode);
}
} // namespace

// Changes the note in place if there is one, otherwise files a new one, creating the extension
// dictionary when needed.
Kymo::ErrorStatus qorSetTextNote(KyDbObject* object, const std::string& text)
{
  if (!object)
    return Kymo::eInvalidInput;
  // Read access to the dictionary is enough here, as its entry stays the same and only the note is
  // written. The guard's scope ends with this statement, before the dictionary is opened for
  // writing below.
  if (KyDbOpenGuard<KyDbDictionary> existing(object->extensionDictionary(), KyDbOpenMode::eForRead);
      existing)
    if (KyDbOpenGuard<QorDbTextNote> note = noteIn(*existing, KyDbOpenMode::eForWrite); note)
      return note->setText(text);
  // Reached only without an existing note, so an empty text creates neither dictionary nor note.
  // An existing note is emptied above, not removed.
  if (text.empty())
    return Kymo::eOk;
  if (object->extensionDictionary().isNull())
    object->createExtensionDictionary();
  KyDbOpenGuard<KyDbDictionary> dictionary(object->extensionDictionary(), KyDbOpenMode::eForWrite);
  if (!dictionary)
    return Kymo::eInvalidInput;
  auto note = std::make_unique<QorDbTextNote>();
  note->setText(text);
  KyDbObjectId id;
  // The pointer is handed over in this call, so the text has to be set before it.
  if (dictionary->setAt(QorDbTextNote::kKey, std::move(note), id) != Kymo::eOk) {
    qorShowWarning(qorCoreMessage(kNoteNotKeptText).c_str());
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

// An object without a note gives eKeyNotFound and leaves text unchanged, while an emptied note
// gives eOk and an empty string.
Kymo::ErrorStatus qorGetTextNote(const KyDbObject* object, std::string& text)
{
  if (!object)
    return Kymo::eKeyNotFound;
  KyDbOpenGuard<KyDbDictionary> dictionary(object->extensionDictionary(), KyDbOpenMode::eForRead);
  if (!dictionary)
    return Kymo::eKeyNotFound;
  KyDbOpenGuard<QorDbTextNote> note = noteIn(*dictionary, KyDbOpenMode::eForRead);
  if (!note)
    return Kymo::eKeyNotFound;
  // Copies the string while the guard still holds the note open, since text() returns a reference
  // into it.
  text = note->text();
  return Kymo::eOk;
}
