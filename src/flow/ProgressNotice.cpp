/*
 * Each tick works out the notice afresh from the store's state and the time since start, and calls
 * Show only when it differs from the one on display. Show fills the labels and switches the panel,
 * so a notice that no longer applies is taken down by the same path.
 */
#include "flow/ProgressNotice.h"

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"

namespace flow {

namespace {

struct Lines {
    const char* title;
    const char* advice;
};

Lines LinesFor(ProgressNotice::Kind kind) {
    switch (kind) {
        case ProgressNotice::Kind::SaveFailed:
            return {"Progress could not be saved", "Free some storage; the game keeps trying"};
        case ProgressNotice::Kind::Restored:
            return {"Saved progress was damaged", "The save before it was restored"};
        case ProgressNotice::Kind::Reset:
            return {"Saved progress could not be read", "The game starts over from the beginning"};
        case ProgressNotice::Kind::None:
            break;
    }
    return {"", ""};
}

}  // namespace

void ProgressNotice::OnCreate() {
    if (panel) {
        panel->Object().SetActive(false);
    }
}

void ProgressNotice::OnTick() {
    const platform::PreferenceStore& store = GetEngine().GetStore();
    Kind kind = Kind::None;
    // A failed write outranks the launch notices. With a restored save and the default 6 seconds,
    // a write failing at second 2 shows SaveFailed; if one succeeds at second 4, Restored shows
    // until second 6.
    if (!store.LastWriteOk()) {
        kind = Kind::SaveFailed;
    } else if (GetEngine().GetTime().SinceStart() < timeShowLoad) {
        if (store.Opened() == platform::PreferenceStore::OpenOutcome::Restored) {
            kind = Kind::Restored;
        } else if (store.Opened() == platform::PreferenceStore::OpenOutcome::Reset) {
            kind = Kind::Reset;
        }
    }
    if (kind != showing_) {
        Show(kind);
    }
}

void ProgressNotice::Show(Kind kind) {
    // Recorded even when the panel or labels are unset, so OnTick does not call again every frame.
    showing_ = kind;
    const Lines lines = LinesFor(kind);
    if (textTitle) {
        textTitle->text = lines.title;
    }
    if (textAdvice) {
        textAdvice->text = lines.advice;
    }
    if (panel) {
        panel->Object().SetActive(kind != Kind::None);
    }
}

}  // namespace flow
