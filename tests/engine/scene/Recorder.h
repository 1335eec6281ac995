/*
 * Each hook passes its name to Log, which appends id, a dot and that name to a Journal, so several
 * recorders sharing one journal give a single list in call order.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, for order tests.
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    size_t Count(const std::string& s) const {
        size_t n = 0;
        for (const auto& l : lines) n += l == s;
        return n;
    }
};

class Recorder : public engine::Component {
public:
    // Not owned, and may stay null: hooks that run before it is set leave no line. Once set, the
    // journal must outlive the recorder, whose teardown hooks still write to it.
    Journal* journal = nullptr;
    std::string id = "r";
    void OnCreated() override { Log("OnCreated"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnTap() override { Log("OnTap"); }
    void OnTriggerEnter2D(engine::Collider2D&) override { Log("Enter"); }
    void OnTriggerExit2D(engine::Collider2D&) override { Log("Exit"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroyed() override { Log("OnDestroyed"); }

private:
    void Log(const char* hook) {
        if (journal) journal->Add(id + "." + hook);
    }
};
