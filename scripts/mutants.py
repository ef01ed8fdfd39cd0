#!/usr/bin/python3
"""Semantic mutants of the core rules, each run against the tests that
should kill it: `make mutants` (not part of `make test`).

The sources are copied into BUILD/src (files that changed since the last run
only, so the build there stays incremental) and built in BUILD/build. Each
mutant replaces one piece of text in one file of the copy, the named tests
are built and run, and the file is put back. A mutant is killed when a test
fails; one that survives shows where the suite is blind. Exit status 0 when
every mutant was killed, 1 when one survived, 2 when the table no longer
matches the sources (a piece of text not found once) or the unmutated tests
fail.

Usage: scripts/mutants.py [BUILD] [NAME-PART]
"""
import filecmp
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# name, file, text, replacement, the tests that should kill it
MUTANTS = [
    ("capacity: an image of 4000 bytes passes",
     "project/CompileCheck.cpp",
     "if (imageBytes >= kImageCapacity)", "if (imageBytes > kImageCapacity)",
     ["TestCLedImageCompiler", "TestSegmoCli"]),
    ("capacity: 101 pages pass",
     "project/CompileCheck.cpp",
     "return pages > CLedProject::kMaxPages ? ImageCheck::TooManyPages",
     "return pages > CLedProject::kMaxPages + 1 ? ImageCheck::TooManyPages",
     ["TestCLedImageCompiler", "TestSegmoCli"]),
    ("option rules: eleven dynamic rows are well formed",
     "project/PanelOptionRules.cpp",
     "list.size() - 1 <= kMaxDynamicRows;", "list.size() - 1 <= kMaxDynamicRows + 1;",
     ["TestCLedProject", "TestProjectImport"]),
    ("option rules: a row value of 65536",
     "project/PanelOptionRules.cpp",
     "entry.toUInt() > 65535", "entry.toUInt() > 65536",
     ["TestCLedProject", "TestProjectImport"]),
    ("compile check: one over a field's limit fits",
     "project/CompileCheck.cpp",
     "if (value > max)", "if (value > max + 1)",
     ["TestCLedImageCompiler"]),
    ("compile check: a NUL in a page label passes",
     "project/CompileCheck.cpp",
     "if (c == nul)", "if (false)",
     ["TestCLedImageCompiler"]),
    ("file writer: in-place writes without the lock",
     "project/OutputFile.cpp",
     "if (::flock(fd, LOCK_EX) != 0)", "if (false)",
     ["TestOutputFile"]),
    ("file writer: create's fallback replaces the file",
     "project/OutputFile.cpp",
     "if (::link(from.constData(), to.constData()) != 0)",
     "if (::rename(from.constData(), to.constData()) != 0)",
     ["TestOutputFile"]),
    ("project file: a file cut short loads",
     "project/CLedProjectFile.cpp",
     "    p.replaceOptions(options);\n    return in.ok();",
     "    p.replaceOptions(options);\n    return true;",
     ["TestCLedProjectFile"]),
    ("lock: closing removes a lock file another program took over",
     "platform/UucpLock.cpp",
     "if (!lockPath.empty() && pidIn(lockPath) == long(getpid()))",
     "if (!lockPath.empty())",
     ["TestSerialLink"]),
    ("lock: this process counts as another holder",
     "platform/UucpLock.cpp",
     "if (pid > 0 && pid != long(getpid()) && isAlive(pid))",
     "if (pid > 0 && isAlive(pid))",
     ["TestSerialLink"]),
    ("lock: a stale lock file is kept",
     "platform/UucpLock.cpp",
     "if (pid <= 0 || !isAlive(pid)) {", "if (pid <= 0) {",
     ["TestSerialLink"]),
    ("lock: a pid beyond pid_t names a process",
     "platform/UucpLock.cpp",
     "return text <= INT_MAX ? text : 0;", "return text;",
     ["TestSerialLink"]),
    ("signature check: a signature that does not verify passes",
     "update/SignatureCheck.cpp",
     "size_t(bytes.size())) == 1;", "size_t(bytes.size())) <= 1;",
     ["TestInstallerDownload"]),
    ("download state: a cancel does not hold the state at Cancelling",
     "serial/QSerialThread.cpp",
     "if (!m_cancelRequested.load() || state == DownloadState::Done ||",
     "if (true || state == DownloadState::Done ||",
     ["TestDownloadEndToEnd"]),
    ("download state: a cancel after the end changes the state",
     "serial/QSerialThread.cpp",
     "if (now != DownloadState::Idle && now != DownloadState::Done && now != DownloadState::Failed)",
     "if (now != DownloadState::Idle)",
     ["TestDownloadEndToEnd"]),
]


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode


def sync_sources(copy):
    """Copies the tracked and new files of the tree; unchanged ones keep
    their times, so that only what changed is built again."""
    listed = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=ROOT,
                            check=True, capture_output=True).stdout.decode().split("\0")
    for name in filter(None, listed):
        source = os.path.join(ROOT, name)
        target = os.path.join(copy, name)
        if not os.path.isfile(source):
            continue
        if os.path.exists(target) and filecmp.cmp(source, target, shallow=False):
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        # A new time, not the source's: an older time than the copy's last
        # build would leave the build on the old object.
        shutil.copyfile(source, target)
        shutil.copymode(source, target)
    # The build stamps the version from the commit.
    if not os.path.exists(os.path.join(copy, ".git")):
        os.symlink(os.path.join(ROOT, ".git"), os.path.join(copy, ".git"))


def test_regex(tests):
    return "^(" + "|".join(tests) + ")$"


def build_and_test(build, tests):
    """0 when the tests pass, 1 when one fails, 2 when they do not build."""
    if run(["cmake", "--build", build, "-j", str(os.cpu_count() or 2), "--target"] + tests,
           build) != 0:
        return 2
    return 0 if run(["ctest", "-R", test_regex(tests), "--timeout", "300"], build) == 0 else 1


def main():
    build_root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                                 os.path.join(ROOT, "build-mutants"))
    chosen = [m for m in MUTANTS if len(sys.argv) < 3 or sys.argv[2] in m[0]]
    copy = os.path.join(build_root, "src")
    build = os.path.join(build_root, "build")
    os.makedirs(copy, exist_ok=True)
    sync_sources(copy)
    for name, path, text, _, _ in chosen:
        with open(os.path.join(copy, path), encoding="utf-8") as f:
            if f.read().count(text) != 1:
                print(f"mutant '{name}': its text is not found once in {path}", file=sys.stderr)
                return 2
    if run(["cmake", "-S", copy, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], ROOT) != 0:
        return 2
    all_tests = sorted({t for m in chosen for t in m[4]})
    print(f"building and running the unmutated tests: {' '.join(all_tests)}", flush=True)
    if build_and_test(build, all_tests) != 0:
        print("the unmutated tests do not pass; no mutant was run", file=sys.stderr)
        return 2
    survived = []
    for name, path, text, replacement, tests in chosen:
        file = os.path.join(copy, path)
        with open(file, encoding="utf-8") as f:
            original = f.read()
        try:
            with open(file, "w", encoding="utf-8") as f:
                f.write(original.replace(text, replacement, 1))
            result = build_and_test(build, tests)
        finally:
            with open(file, "w", encoding="utf-8") as f:
                f.write(original)
        verdict = {0: "SURVIVED", 1: "killed", 2: "did not build"}[result]
        print(f"{verdict:13} {name}  ({' '.join(tests)})", flush=True)
        if result != 1:
            survived.append(name)
    print(f"{len(chosen) - len(survived)} of {len(chosen)} mutants killed")
    return 1 if survived else 0


if __name__ == "__main__":
    sys.exit(main())
