// QorGenerateSection.h - sections and elevations generated from a section
// line: the line's clip volume cuts the chosen objects into pieces, which
// become a 3d result or run through the 2d section stream into the visible
// and hidden line-work of a 2d section, classified by its style.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyCmColor.h"
#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGeVector3d.h"
#include "QorGraphicsStorage.h"

class KyDbDatabase;
class KyRxClass;
class QorDb2dSectionStyle;
class QorGeProfile;
class QorStream2dSection;
class QorUiDlgGenerateSection;
class QorUiDlgProgressCancel;
struct QorHlrPrimitiveProperties;

using QorSectionPieces = std::vector<std::unique_ptr<QorGraphicsStorage>>;

/// Line classes a piece carries as its selection marker.
enum QorSectionLineClass : int {
  kQorSectionCutClass = 1000,
  kQorSectionOuterRing = 1001,
  kQorSectionInnerRing = 1002,
  kQorSectionNextFreeClass = 1999,
  kQorSectionHatchOne = 50000,
  kQorSectionHatchOther = 100000,
};

/// The component that takes a line, as `qorClassifySectionLine` finds it.
struct QorSectionLineClassification {
  int componentIndex = 0;
  /// 0 line work, 1 surface (hatch kind 1), 2 section (other hatches).
  int lineKind = 0;
  /// The style's component number when the index is 15.
  int extendedIndex = 0;
};

/// The whole operation: fills the worksheet (shown when asked; anything
/// but OK ends it unchanged), cuts the objects, writes the result. `existing`
/// names the result to replace or holds a null id.
void qorGenerateSection(KyDbObjectId sectionLine, const KyDbObjectId* existing,
                        const KyRxClass* resultClass, const char* layerKey3d,
                        const char* layerKey2d, bool showDialog, const char* progressTitle);
/// The operation past the worksheet, with the choices it holds, shown in
/// the caller's progress window (or none); a 3d result closes the window.
void qorGenerateSectionFromSheet(const QorUiDlgGenerateSection& sheet, KyDbObjectId sectionLine,
                                 const KyRxClass* resultClass, const char* layerKey3d,
                                 const char* layerKey2d, QorUiDlgProgressCancel* progress);

void qorInitGenerateSectionDialog(QorUiDlgGenerateSection& sheet, KyDbObjectId sectionLine,
                                  const KyDbObjectId* existing);
/// False when the line can't cut (nothing written, message 23256 for no
/// pieces); else the pieces and the section outline in its frame.
bool qorCollectSectionPieces(const QorUiDlgGenerateSection& sheet, KyDbObjectId sectionLine,
                             bool& twoD, QorSectionPieces& pieces, int& subdivisions,
                             QorUiDlgProgressCancel* progress, QorGeProfile* outline,
                             KyGeMatrix3d& outlineMatrix);
/// The stream set to look at the line's first two distinct vertices from its
/// side, rendering begun; null (the pieces untouched) for a line without them.
std::unique_ptr<QorStream2dSection>
qorCreateSectionStream(KyDbObjectId sectionLine, KyGeVector3d& offset,
                       const QorSectionPieces& pieces, const std::vector<KyCmColor>& hiddenColors);
/// Draws and deletes every piece, then the outline's rings; false when the
/// user cancelled or the run gives no line-work.
bool qorDrawSectionPieces(QorStream2dSection& stream, QorSectionPieces& pieces,
                          KyDbObjectId sectionLine, QorUiDlgProgressCancel* progress,
                          const QorGeProfile* outline, const KyGeMatrix3d& outlineMatrix);
/// Writes the stream's line-work into a new 2d section or the one replaced;
/// the section takes the outline when it has rings.
void qorWriteSectionLinework(const QorStream2dSection& stream, const QorUiDlgGenerateSection& sheet,
                             KyDbObjectId sectionLine, const char* layerKey, double offset,
                             std::unique_ptr<QorGeProfile> outline, int subdivisions,
                             const KyGeMatrix3d& matrix);
/// Whether the style (or a default component) takes the line.
bool qorClassifySectionLine(const QorDb2dSectionStyle& style,
                            const QorHlrPrimitiveProperties& properties, bool hidden,
                            QorSectionLineClassification& out);
/// The class bits of a line class (0 for classes no component matches by class).
std::uint32_t qorSectionClassBits(int lineClass);
/// The component index a visible line of the class gets when no style
/// component takes it; -1 for none.
int qorSectionDefaultComponent(int lineClass);

void qorUpdateSectionResult(QorSectionPieces& pieces, KyDbObjectId sectionLine,
                            KyDbObjectId existing);
void qorCreateSectionResult(QorSectionPieces& pieces, KyDbObjectId sectionLine,
                            const KyRxClass* resultClass, const char* layerKey,
                            const KyGePoint3d& insertPoint);
void qorDeleteSectionPieces(QorSectionPieces& pieces);
/// The working drawing's material of the same name, cloned there when missing.
bool qorCopyMaterialToDrawing(KyDbDatabase* working, KyDbObjectId material, KyDbObjectId& out);
/// The clip volume's progress function: `userData` is the progress dialog or null.
void qorSectionProgress(std::int32_t position, std::uint8_t* cancelled, void* userData);

/// The piece as one stored kind, or null.
template <class T> const T* qorSectionPieceAs(const QorGraphicsStorage* piece)
{
  return dynamic_cast<const T*>(piece);
}
/// The colours of the style's components that take hidden lines (bit 2).
std::vector<KyCmColor> qorSectionHiddenLineColors(const QorDb2dSectionStyle& style);
