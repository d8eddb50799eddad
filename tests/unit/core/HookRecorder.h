/*
 * Turns each overridden hook into one journal line through Note, so a test can compare the exact
 * order of calls. Recorders that share a journal also show the order between objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// Writes "name:Hook" for every hook it gets into a shared journal.
class HookRecorder : public engine::Behaviour {
public:
    HookRecorder(std::vector<std::string>& journal, std::string name)
        : journal(journal), name(std::move(name)) {}

    // Held by reference: the vector must outlive the recorder, whose last entry comes from
    // OnDestroy.
    std::vector<std::string>& journal;
    std::string name;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The flag picks the word, so gaining and losing focus read as different entries.
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "FocusLost"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { journal.push_back(name + ":" + hook); }
};
