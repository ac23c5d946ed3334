// QorMassElemOps.h - operations on whole mass elements: a body turned into
// the element of its best-fitting shape, trims and splits by a plane,
// Booleans with the solids of other objects, and value clamps.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorBodyAnalyzer.h"

class QorAppOvx;
class QorDbMassElem;

/// What a modeller exception in a trim or split answers.
inline constexpr Kymo::ErrorStatus kQorModelerException = Kymo::ErrorStatus(123);

/// The value held to the distances the system can measure: beyond
/// `qorMaximumDistance` it is that, nearer zero than `qorMinimumDistance`
/// (but not zero) it is that, with its sign.
double qorClampDistance(double value);
/// The same, with twice the value (the diameter) held to the maximum.
double qorClampRadius(double value);

/// The shape kind's display name; false for a kind outside 0 to 14.
bool qorMassElemShapeName(int kind, std::string& text);
/// The kind whose display name is the text; false for none.
bool qorMassElemShapeFromName(const std::string& text, int& kind);

/// The registry section of the mass-element settings and creation defaults.
const char* qorMassElemRegistrySection();
/// The application's machine-wide "IFC_Support" switch of that section; 0
/// without an application or a value.
int qorMassElemIfcSupport(const QorAppOvx* application);

/// Puts an analysed shape on an element (or a new one): answers its id.
using QorApplyAnalyzedShape = std::function<KyDbObjectId(
    KyDbObjectId element, QorBodyAnalyzer& shape, const KyGeMatrix3d& transform)>;

/// Analyses the body (as a free form when no shape can be placed) and hands
/// the analysis to apply; answers the id apply gives.
KyDbObjectId qorConvertBodyToMassElem(const Formix::Body& body, KyDbObjectId element,
                                      const KyGeMatrix3d& transform,
                                      const QorApplyAnalyzedShape& apply);
/// The element as the shape recognised in the body (a free form when none
/// is placed), then moved by the transform: eOk only once it has taken it;
/// eInvalidInput for a defective body, which is reported and refused.
Kymo::ErrorStatus qorApplyBodyToMassElem(KyDbObjectId element, const Formix::Body& body,
                                         const KyGeMatrix3d& transform);
/// Switches the element to the analysed shape, sized and placed by it and
/// then moved by the transform. Answers the element's id, also when it
/// can't be opened (and stays as it was).
KyDbObjectId qorMassElemFromAnalyzer(KyDbObjectId element, QorBodyAnalyzer& shape,
                                     const KyGeMatrix3d& transform);
/// A clone of the prototype in the current space with the analysed shape;
/// null when it can't be made.
KyDbObjectId qorCreateMassElemFromAnalyzer(KyDbObjectId prototype, QorBodyAnalyzer& shape,
                                           const KyGeMatrix3d& transform);
/// The analysed dimensions that the element's shape has.
void qorApplyAnalyzedDimensions(const QorShapeDimensions& dimensions, QorDbMassElem& element);

/// Keeps the element's part behind the plane: eInvalidInput when nothing is
/// left, 123 for a modeller exception.
Kymo::ErrorStatus qorTrimMassElem(KyDbObjectId element, const KyGePlane& plane);
/// The part behind the plane stays the element, the part ahead becomes a
/// new element like it; eInvalidInput (nothing changed) when the plane
/// misses the element. With testOnly nothing changes either way.
Kymo::ErrorStatus qorSplitMassElem(KyDbObjectId element, const KyGePlane& plane, bool testOnly);
/// The union of the solids the objects draw in the model display set;
/// eNotApplicable when they draw none.
Kymo::ErrorStatus qorCollectBodies(const std::vector<KyDbObjectId>& objects, Formix::Body& body);
/// The element combined with the objects' solids by the modeller operation
/// (union, subtraction, intersection). The sources are erased, when asked,
/// only once the element has taken the result; the element never is.
Kymo::ErrorStatus qorMassElemBoolean(int operation, KyDbObjectId element,
                                     const std::vector<KyDbObjectId>& objects, bool eraseSources);
/// Opens the entity for write and erases it; failures are ignored.
void qorEraseEntity(KyDbObjectId id);
