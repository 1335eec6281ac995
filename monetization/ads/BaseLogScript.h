#pragma once
// Base of everything that writes tagged log lines: "<ScriptName> - <text>" ("Admob - Reward - Init").
#include <string>
#include <string_view>

class BaseLogScript {
public:
    virtual ~BaseLogScript() = default;

protected:
    // Empty until a subclass names itself.
    virtual const std::string& ScriptName() const { return _scriptName; }
    virtual void ScriptName(std::string name) { _scriptName = std::move(name); }
    // One information line: ScriptName, " - ", str.
    virtual void ScriptLog(std::string_view str);

private:
    std::string _scriptName;
};
