// The "Delete my online data" row and its confirmation dialog, as one
// self-contained piece: one call attaches it to any panel (the home profile
// badge today; a settings panel's row later). The row is the button
// DeleteOnlineDataButton; the dialog, over `dialogLayer`, asks "Delete
// everything the leaderboard keeps about you? This cannot be undone." with
// DELETE (DeleteOnlineDataConfirmButton) and CANCEL
// (DeleteOnlineDataCancelButton).
#pragma once

namespace engine {
class SceneObject;
}

class DeleteOnlineDataButton;

namespace content {

class ArtLibrary;

/// `row` becomes the button; the dialog fills `dialogLayer`, switched off.
DeleteOnlineDataButton& AddDeleteOnlineDataRow(engine::SceneObject& row, engine::SceneObject& dialogLayer,
                                               const ArtLibrary& art);

}  // namespace content
