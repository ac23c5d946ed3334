// QorLayers.h - layers of a drawing: finding and making them, the current
// layer, their properties and states, and binding layers and linetypes that
// come from an external reference into the drawing under their plain names.
#pragma once
#include <string>
#include <string_view>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbEntity;
class KyDbLayerTableRecord;
class KyDbLinetypeTableRecord;

// A null database is the working one throughout.

/// The record's id; the null id when there is none.
KyDbObjectId qorGetLayerId(std::string_view name, KyDbDatabase* database = nullptr);
KyDbObjectId qorGetLinetypeId(std::string_view name, KyDbDatabase* database = nullptr);
/// Adds the layer, drawn continuous, when missing; eInvalidInput for a name
/// the table refuses.
Kymo::ErrorStatus qorEnsureLayer(std::string_view name, KyDbDatabase* database = nullptr);
/// eNoDatabase for no database or a null id, else the host's status.
Kymo::ErrorStatus qorSetCurrentLayer(KyDbObjectId layerId, KyDbDatabase* database = nullptr);
/// The current layer's id and, when it opens, its name; the open status.
Kymo::ErrorStatus qorGetCurrentLayerName(KyDbObjectId& layerId, std::string& name,
                                         KyDbDatabase* database = nullptr);

/// The panel module's grip linetype `index` (0 to 3) of the current document;
/// the null id while that module has not registered its services.
void qorGetGripLinetype(KyDbObjectId& id, int index);

// Each answers its default when the layer can't be opened.
/// 7 by default.
int qorGetLayerColorIndex(KyDbObjectId layerId);
/// The drawing's continuous linetype by default.
KyDbObjectId qorGetLayerLinetypeId(KyDbObjectId layerId, KyDbDatabase* database = nullptr);
/// 0 by default.
int qorGetLayerLineWeight(KyDbObjectId layerId);
/// The plot style type: by id (3) with the layer's plot style name, else the
/// dictionary default (2).
int qorGetLayerPlotStyleNameId(KyDbObjectId layerId, KyDbObjectId& id);

/// Frozen or off; with `checkViewport` also frozen in the editor's current viewport.
bool qorIsLayerHidden(KyDbObjectId layerId, bool checkViewport);
/// All false first; eInvalidInput when the layer can't be opened. With
/// `checkViewport` a layer frozen in the editor's current viewport counts as frozen.
Kymo::ErrorStatus qorGetLayerState(KyDbObjectId layerId, bool& off, bool& frozen, bool& plottable,
                                   bool checkViewport);
/// With `report`, the library's message says so on the command line.
bool qorIsEntityOnLockedLayer(const KyDbEntity& entity, bool report);
/// True also when the entity can't be opened.
bool qorIsEntityIdOnLockedLayer(KyDbObjectId id, bool report);

/// Puts the entity and its sub-entities on the layer that the drawing's layer
/// key style gives for the key (the current layer when the drawing names no
/// style): eNullObjectPointer for no key, eNullObjectId for no entity,
/// eNoDatabase without a drawing, eNoStyleDictionary when the drawing has no
/// layer key styles, else the key lookup's or the entity's status.
Kymo::ErrorStatus qorApplyLayerKey(KyDbEntity* entity, const char* keyName);
/// The same with the entity's own default key: eNullPtr for no entity,
/// eNotImplemented (nothing changed) when it names none.
Kymo::ErrorStatus qorApplyDefaultLayerKey(KyDbEntity* entity);

/// The layer to use in `database` for a layer that may come from an external
/// reference: itself when it does not, else the drawing's layer of its plain
/// name, made as a copy when there is none. Layer 0 when nothing is found.
Kymo::ErrorStatus qorBindXrefLayer(KyDbObjectId layerId, KyDbDatabase& database,
                                   KyDbObjectId& boundLayerId);
/// The same for a linetype.
Kymo::ErrorStatus qorBindXrefLinetype(KyDbObjectId linetypeId, KyDbDatabase& database,
                                      KyDbObjectId& boundLinetypeId);
/// A new layer `name` with the layer's properties, its linetype and plot style
/// bound into `database` first.
Kymo::ErrorStatus qorCopyLayerRecord(KyDbDatabase& database, const KyDbLayerTableRecord& layer,
                                     const std::string& name, KyDbObjectId& newId);
/// A new linetype `name` with the linetype's comments and dashes.
Kymo::ErrorStatus qorCopyLinetypeRecord(KyDbDatabase& database,
                                        const KyDbLinetypeTableRecord& linetype,
                                        const std::string& name, KyDbObjectId& newId);
/// The plot style name's entry, added as a placeholder when missing.
Kymo::ErrorStatus qorEnsurePlotStyleName(KyDbDatabase& database, const std::string& name,
                                         KyDbObjectId& id);
