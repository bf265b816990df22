"""Writing and checking the committed output of a content generator.

A generator builds its files as (relative path, text) pairs, then either writes them
(atomically, one temporary file and a rename each) or, with --check, lists the files
on disk that differ from what it would write.
"""
import os
import tempfile


def stale_files(root, files):
    """Relative paths (of `files`, pairs or a dict) whose file under `root` differs."""
    stale = []
    for rel, text in _pairs(files):
        try:
            with open(os.path.join(root, rel), encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(rel)
        except OSError:
            stale.append(rel)
    return stale


def write_files(root, files):
    """Writes every file under `root`, replacing each atomically."""
    count = 0
    for rel, text in _pairs(files):
        full = os.path.join(root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        fd, tmp = tempfile.mkstemp(dir=os.path.dirname(full))
        with os.fdopen(fd, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.chmod(tmp, 0o644)
        os.replace(tmp, full)
        count += 1
    return count


def _pairs(files):
    return files.items() if isinstance(files, dict) else files
