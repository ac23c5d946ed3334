// KyErrorStatus.h - the host's error status: zero is success, every other
// number keeps the meaning the host gives it, so values are fixed here.
#pragma once

namespace Kymo {

enum ErrorStatus : int {
  eOk = 0,
  eNotImplemented = 1, // also: DXF output to a file filer refused
  eNotApplicable = 2,
  eInvalidInput = 3, // the general failure
  eHandledGripClick = 4,
  eOutOfMemory = 6,
  eHandleLookupFailed = 13,
  eNullObjectPointer = 15,
  eNullObjectId = 16,
  eNullPtr = 20,
  eFreeFormRefused = 21,
  eKeyNotFound = 22,
  eDuplicateKey = 23,
  eInvalidIndex = 24,
  eDuplicateUsage = 25,
  eXrefSymbolNames = 26,
  eInvalidExtents = 30, // also: nothing to measure extents with
  eNothingToClear = 33,
  eWrongObjectType = 34,
  eWrongDatabase = 35,
  eEndOfFile = 41, // a DXF filer's normal end of data
  eNoStyleDictionary = 44,
  eNotThatKindOfClass = 46,
  eBadDxfSequence = 48, // DXF groups out of the order a record needs
  eMissingDxfField = 50,
  eInvalidDxfCode = 51,
  eDxfNotSupported = 52, // DXF from a file filer, or a missing subclass marker
  eNoClassName = 53,
  eCantOpenFile = 72,
  eFileNotFound = 76,
  eWasErased = 80,
  ePermanentlyErased = 81,
  eWasOpenForWrite = 83,
  eWasOpenForRead = 84,
  eWasNotifying = 85,
  eWasOpenForNotify = 87,
  eNotAnEntity = 93,
  eHostCallFailed = 122,
  eNotAvailable = 123,
  eNoDatabase = 124,
  eAlreadyListed = 127,
  eNoOwner = 128,
  eNoIterator = 130,
  eNotInBlock = 131,
  eXrefUnresolved = 132,
  eSetterFailed = 150,
  eOutOfRange = 151,
  eCoincidentPoints = 153,
  eDegenerateGeometry = 154,
  eZeroLength = 157,
  eNoDisplayManager = 159,
  eStringTooLong = 160,
  eNestedLevelFailed = 180,
  eRemoveSubObject = 192,
  eOwnerNotBlockRecord = 221,
  eDimensionNotApplicable = 230,
  eAlreadyPresent = 260,
  eNoMassGroup = 261,
  eRingNormalMismatch = 291,
  eMakeMeProxy = 301, // newer class version, or no class of that name
  eLockRefused = 320,
  eConnectionRefused = 325,
  eNotInViewportDraw = 335,
  eCopyFailed = 337,
  eBodyUnusable = 340,
  eXrefNotLoaded = 374,
  eColorDependentPlotStyles = 407,
  eHatchTooDense = 420,
  eNotSupported = 431,
  eEditStateActive = 20051,
  eNoEditState = 20052,
};

/// The host's text for a status ("eOk", "eInvalidInput", ...; unknown numbers as "Error N").
const char* errorStatusText(ErrorStatus status);

} // namespace Kymo

/// The host's text of a status, as its messages print it.
inline const char* kymoErrorStatusText(Kymo::ErrorStatus status)
{
  return Kymo::errorStatusText(status);
}
