#pragma once
// Starts the testers' priority server (tools/priority_server.py) on a free loopback port and stops it when this
// object goes away; tests and benchmarks use it.
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hh::tools {

class PriorityServerProcess {
public:
    // kind: one of the server's kinds ("valid", "slow", "404", ...); requestsFile: where it notes each request.
    explicit PriorityServerProcess(const std::string& kind, const std::string& requestsFile = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string script = std::string(HH_SOURCE_DIR) + "/tools/priority_server.py";
            if (requestsFile.empty())
                execlp("python3", "python3", script.c_str(), "0", kind.c_str(), static_cast<char*>(nullptr));
            else
                execlp("python3", "python3", script.c_str(), "0", kind.c_str(), "--requests", requestsFile.c_str(),
                       static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // The server's first line: "serving KIND on http://127.0.0.1:PORT".
        if (FILE* in = fdopen(out[0], "r")) {
            char line[256] = {};
            if (fgets(line, sizeof line, in)) {
                const std::string text = line;
                const auto at = text.find("http://");
                if (at != std::string::npos) address = text.substr(at, text.find_first_of("\r\n", at) - at);
            }
            fclose(in);
        } else {
            close(out[0]);
        }
    }
    ~PriorityServerProcess() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    PriorityServerProcess(const PriorityServerProcess&) = delete;
    PriorityServerProcess& operator=(const PriorityServerProcess&) = delete;

    // "http://127.0.0.1:PORT"; empty when the server did not start.
    const std::string& Address() const { return address; }

private:
    pid_t pid = -1;
    std::string address;
};

}  // namespace hh::tools
