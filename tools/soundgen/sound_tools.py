"""Running sox, espeak-ng and lame for the sound generator.

Every command is run from an argument list (never through a shell), so names and texts
from the manifests cannot change what a command does.
"""
import os
import shutil
import subprocess

RATE = 22050  # Hz; mono everywhere: small files, plenty for a tablet speaker
SOX_OUT = ["-r", str(RATE), "-c", "1", "-b", "16"]
# -R: the same "random" noise and dither on every run, so the output is repeatable.
SOX = ["sox", "-R", "-V1"]

# Which Debian package brings each tool (for the one line printed when it is missing).
PACKAGES = {"sox": "sox", "soxi": "sox", "espeak-ng": "espeak-ng", "lame": "lame"}


class SoundError(Exception):
    """A bad manifest entry or a command that failed: this one sound is not made."""


class MissingTool(Exception):
    """A tool the sound needs is not installed: this sound is not made."""

    def __init__(self, tool):
        super().__init__(tool)
        self.tool = tool


def require(*tools):
    """Raises MissingTool for the first tool not found on PATH."""
    for tool in tools:
        if shutil.which(tool) is None:
            raise MissingTool(tool)


def run(arguments, stdin_text=None):
    """Runs one command; raises SoundError with its first error line when it fails."""
    require(arguments[0])
    try:
        result = subprocess.run(arguments, input=stdin_text, capture_output=True, text=True,
                                timeout=120)
    except (OSError, subprocess.TimeoutExpired) as error:
        raise SoundError(f"{arguments[0]} could not run: {error}") from None
    if result.returncode != 0:
        lines = (result.stderr or result.stdout or "").strip().splitlines()
        detail = lines[0] if lines else f"exit code {result.returncode}"
        raise SoundError(f"{arguments[0]} failed: {detail}")


class Workspace:
    """A scratch folder for one sound's intermediate WAV files."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def new_wav(self, label="part"):
        self.count += 1
        return os.path.join(self.folder, f"{self.count:03d}-{label}.wav")


def synthesize(work, sox_arguments, start=0.0):
    """Renders `sox -n ... <sox_arguments>` (a synth plus effects) to a new WAV, delayed by
    `start` seconds. Returns its path."""
    path = work.new_wav("synth")
    arguments = SOX + ["-n"] + SOX_OUT + [path] + [str(a) for a in sox_arguments]
    if start > 0:
        arguments += ["pad", f"{start:.4f}"]
    run(arguments)
    return path


def process(work, source, effects):
    """Runs sox effects over a WAV into a new one. Returns its path."""
    path = work.new_wav("fx")
    run(SOX + [source] + SOX_OUT + [path] + [str(e) for e in effects])
    return path


def mix(work, sources, effects=()):
    """Adds WAVs together at full volume each (longest wins), then runs `effects`.
    Mixes in groups so a long tune never opens too many files at once."""
    if not sources:
        raise SoundError("nothing to mix")
    group_size = 24
    while len(sources) > 1:
        grouped = []
        for index in range(0, len(sources), group_size):
            group = sources[index:index + group_size]
            if len(group) == 1:
                grouped.append(group[0])
                continue
            path = work.new_wav("mix")
            inputs = []
            for source in group:
                inputs += ["-v", "1", source]
            run(SOX + ["-m"] + inputs + SOX_OUT + [path])
            grouped.append(path)
        sources = grouped
    if effects:
        return process(work, sources[0], effects)
    return sources[0]


def speak(work, text, voice, pitch, speed):
    """Speaks `text` with espeak-ng into a new WAV. The text goes in on stdin, so a text
    that starts with "-" is read as words, not as an option."""
    path = work.new_wav("voice")
    run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", path, "--stdin"],
        stdin_text=text)
    return path


def duration(path):
    """The length of a WAV in seconds."""
    require("soxi")
    result = subprocess.run(["soxi", "-D", path], capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        raise SoundError(f"soxi failed on {os.path.basename(path)}")
    return float(result.stdout.strip())


def encode_mp3(source, target, bitrate):
    """Encodes a mono WAV to an MP3 at `bitrate` kbit/s."""
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "-q", "2",
         source, target])
