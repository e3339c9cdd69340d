#!/usr/bin/env python3
"""The developer scripts' own behaviour, with no build and no network: scripts/frame-stats' help
and figures, the command lines scripts/web and scripts/frame-stats refuse before they start
anything, and scripts/setup's output on a machine whose package tools are stand-ins that print as
much as the real ones do."""

import argparse
import importlib.machinery
import importlib.util
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import vantrel_e2e as e2e  # noqa: E402  (the path above is where it lives)

TOOL_LINES = 300  # lines each stand-in package tool prints, as apt's progress does

# Stand-ins on PATH: dpkg-query finds nothing installed, sudo runs its command, and apt-get
# prints TOOL_LINES lines and ends with the code its FAIL_<subcommand> variable names.
STAND_INS = {
    "dpkg-query": "#!/bin/sh\nexit 1\n",
    "sudo": "#!/bin/sh\n[ \"$1\" = -v ] && exit 0\nexec \"$@\"\n",
    "id": "#!/bin/sh\necho 1000\n",
    "apt-get": f"""#!/bin/bash
for step in "$@"; do case "$step" in update|install) action=$step ;; esac; done
for ((i = 1; i <= {TOOL_LINES}; i++)); do echo "apt-get $action progress line $i"; done
echo "apt-get $action: last words" >&2
code_var=FAIL_$action
exit "${{!code_var:-0}}"
""",
}


def load_frame_stats(script):
    loader = importlib.machinery.SourceFileLoader("frame_stats", script)
    spec = importlib.util.spec_from_loader("frame_stats", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def check_frame_stats(checks, root):
    script = os.path.join(root, "scripts", "frame-stats")
    helped = subprocess.run([sys.executable, script, "-h"], capture_output=True, text=True, timeout=60)
    checks.equal(helped.returncode, 0, "frame-stats -h: exit code")
    # Every sentence of the description, whatever width the help is wrapped at.
    text = " ".join(helped.stdout.split())
    for words in ("on a private virtual X display, with the statistics switch VANTREL_FRAME_STATS set.",
                  "scripts/frame-stats --platform wine", "Prints the figures, one per line."):
        checks.expect(words in text, f"frame-stats -h says {words!r}", words, helped.stdout)
    module = load_frame_stats(script)
    cases = [
        (("load live particles", [4009.0, 3000.0, 5000.0], ""),
         "load live particles: median 4009.0, min 3000.0, max 5000.0 over 3 reports"),
        (("idle fps", [60.0, 59.5], "fps"), "idle fps: median 59.8 fps, min 59.5, max 60.0 over 2 reports"),
        (("load fps", [], "fps"), "load fps: none"),
    ]
    for arguments, expected in cases:
        checks.equal(module.summarise(*arguments), expected, f"frame-stats figure {arguments[0]}")


def check_wrong_command_lines(checks, root):
    """Each wrong command line gets a usage line and exit code 2 before anything is built or
    started: a stand-in cmake (and Xvfb) on PATH notes whether it was run."""
    web = ["bash", os.path.join(root, "scripts", "web")]
    frame_stats = [sys.executable, os.path.join(root, "scripts", "frame-stats")]
    cases = [
        (web + ["--serve", "abc"], "the port must be a number"),
        (web + ["--serve", "0"], "the port must be a number"),
        (web + ["--serve", "65536"], "the port must be a number"),
        (web + ["--serve", "8170", "8171"], "too many arguments"),
        (web + ["--test", "extra"], "too many arguments"),
        (web + ["--bogus"], "unknown option '--bogus'"),
        *[(frame_stats + ["--seconds", value], "the seconds of play must be a finite number above 0")
          for value in ("0", "-1", "nan", "inf")],
        (frame_stats + ["--seconds", "abc"], "not a number of seconds"),
        (frame_stats + ["--program", "/nonexistent"], "--program: no program at /nonexistent"),
    ]
    with tempfile.TemporaryDirectory() as tools:
        marker = os.path.join(tools, "started")
        for name in ("cmake", "Xvfb", "emcmake"):
            path = os.path.join(tools, name)
            with open(path, "w") as f:
                f.write(f"#!/bin/sh\necho {name} >> '{marker}'\nexit 1\n")
            os.chmod(path, 0o755)
        env = {**os.environ, "PATH": f"{tools}:{os.environ['PATH']}"}
        for command, said in cases:
            shown = " ".join(command[1:]).replace(root + os.sep, "")
            run = subprocess.run(command, env=env, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                                 timeout=60)
            checks.equal(run.returncode, 2, f"{shown}: exit code")
            checks.expect(said in run.stderr and "usage:" in run.stderr, f"{shown}: says why, with the usage",
                          said, run.stderr.strip())
            checks.expect("Traceback" not in run.stderr, f"{shown}: no traceback", "none", run.stderr.strip())
            started = open(marker).read().split() if os.path.exists(marker) else []
            checks.equal(started, [], f"{shown}: what was started")
            if started:
                os.remove(marker)


def run_setup(root, tools, log_dir, **failures):
    env = {**os.environ, "PATH": f"{tools}:{os.environ['PATH']}", "VANTREL_SETUP_LOG": os.path.join(log_dir, "setup.log")}
    env.update({f"FAIL_{step}": str(code) for step, code in failures.items()})
    return subprocess.run(["bash", os.path.join(root, "scripts", "setup"), "game"], env=env, capture_output=True,
                          text=True, stdin=subprocess.DEVNULL, timeout=60)


def check_setup(checks, root):
    # (what, failing step, exit code expected, lines expected on standard output)
    cases = [
        ("all steps work", {}, 0, [r"setup: updating the package lists \.\.\. done",
                                   r"setup: installing cmake .* imagemagick \.\.\. done"]),
        ("the update fails", {"update": 100}, 100, [r"setup: updating the package lists \.\.\. failed"]),
        ("the install fails", {"install": 100}, 100, [r"setup: updating the package lists \.\.\. done",
                                                      r"setup: installing cmake .* imagemagick \.\.\. failed"]),
    ]
    for what, failures, code, lines in cases:
        with tempfile.TemporaryDirectory() as tools, tempfile.TemporaryDirectory() as logs:
            for name, text in STAND_INS.items():
                path = os.path.join(tools, name)
                with open(path, "w") as f:
                    f.write(text)
                os.chmod(path, 0o755)
            run = run_setup(root, tools, logs, **failures)
            checks.equal(run.returncode, code, f"setup, {what}: exit code")
            out = run.stdout.splitlines()
            checks.expect(len(out) == len(lines) and all(re.fullmatch(p, l) for p, l in zip(lines, out)),
                          f"setup, {what}: one line per step on standard output", lines,
                          out[:4] + ([f"... {len(out)} lines in all"] if len(out) > 4 else []))
            log = os.path.join(logs, "setup.log")
            logged = open(log).read() if os.path.exists(log) else ""
            failed = next(iter(failures), None)
            last = f"apt-get {failed or 'install'} progress line {TOOL_LINES}"
            checks.expect(last in logged, f"setup, {what}: the tools' whole output is kept in the log", last,
                          logged[-300:])
            if failed:
                checks.expect(f"apt-get {failed}: last words" in run.stderr and last in run.stderr,
                              f"setup, {what}: the failed step's output is shown", "its lines on standard error",
                              run.stderr[-300:])
                checks.expect(log in run.stderr, f"setup, {what}: it says where the log is", log, run.stderr[-300:])
            else:
                checks.equal(run.stderr, "", f"setup, {what}: nothing on standard error")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source-dir", required=True)
    args = parser.parse_args()

    def scenario(checks):
        check_frame_stats(checks, args.source_dir)
        check_wrong_command_lines(checks, args.source_dir)
        check_setup(checks, args.source_dir)

    return e2e.run_scenario("the developer scripts", scenario)


if __name__ == "__main__":
    raise SystemExit(main())
