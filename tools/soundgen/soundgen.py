#!/usr/bin/env python3
"""Makes the game's sound files from the sound manifests (assets/sounds/*.json).

    soundgen.py --out DIR [--state FILE] [--committed DIR] [--jobs N] [--stamp FILE] MANIFEST...

Each entry names one MP3 under DIR and says how to make it: a spoken line (espeak-ng), a named
effect or a sox synth line, a jingle of notes, or a looping tune. Only entries that changed
since the last run are made again. A bad entry, a missing tool or a failing command leaves
that one file absent and prints one line; the run itself never fails, so the build goes on
and the game stays silent for that sound.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sound_notes import render_jingle, render_music  # noqa: E402
from sound_recipes import check_effects, render_recipe  # noqa: E402
from sound_tools import (PACKAGES, MissingTool, SoundError, Workspace, encode_mp3,  # noqa: E402
                         mix, process, require, synthesize)
from sound_voice import check_text, render_voice, voice_options  # noqa: E402

KINDS = ("voice", "effect", "jingle", "music")
BITRATES = (16, 24, 32, 40, 48, 56, 64, 80, 96)
DEFAULT_BITRATE = {"voice": 32, "effect": 32, "jingle": 32, "music": 48}  # kbit/s, mono


def say(message):
    print(f"soundgen: {message}", flush=True)


def check_file_name(name):
    """A manifest's "file": a relative path inside the output folder ending in ".mp3".
    Returns it, or raises SoundError. No "..", no absolute path, no control characters."""
    if not isinstance(name, str) or not name:
        raise SoundError('"file" must be a non-empty string')
    if not name.endswith(".mp3"):
        raise SoundError(f'"{name}": "file" must end in ".mp3"')
    if name.startswith("/") or "\\" in name or any(ord(c) < 32 or ord(c) == 127 for c in name):
        raise SoundError(f'"{name}": "file" must be a plain relative path')
    parts = name.split("/")
    if any(part in ("", ".", "..") or len(part) > 200 for part in parts) or len(name) > 400:
        raise SoundError(f'"{name}": "file" must not hold empty, "." or ".." parts')
    return name


def is_file_name(name):
    try:
        check_file_name(name)
        return True
    except SoundError:
        return False


def tools_for(entry):
    """The tools an entry needs, in the order they are first used."""
    kind = entry["kind"]
    tools = ["sox"]
    if kind == "voice" or (kind == "jingle" and "say" in entry) or \
            (kind == "effect" and entry.get("recipe") == "cheer"):
        tools = ["espeak-ng", "sox"]
    if kind == "music":
        tools.append("soxi")
    return tools + ["lame"]


def render(work, entry):
    """Renders one entry to a WAV file and returns its path."""
    kind = entry["kind"]
    if kind == "voice":
        wav = render_voice(work, check_text(entry.get("text")), voice_options(entry))
    elif kind == "effect":
        if "recipe" in entry and "synth" in entry:
            raise SoundError('an effect has either "recipe" or "synth", not both')
        if "recipe" in entry:
            wav = render_recipe(work, entry["recipe"])
        elif "synth" in entry:
            synth = check_effects(entry["synth"], "synth", allow_synth=True)
            wav = synthesize(work, ["synth"] + synth + ["fade", "q", 0.003, "-0", 0.005])
        else:
            raise SoundError('an effect needs "recipe" (a named effect) or "synth" (sox synth arguments)')
    elif kind == "jingle":
        wav = render_jingle(work, entry)
        if "say" in entry:
            at = entry.get("say_at", 0.0)
            if isinstance(at, bool) or not isinstance(at, (int, float)) or not 0 <= at <= 10:
                raise SoundError('"say_at" must be 0 to 10 seconds')
            spoken = render_voice(work, check_text(entry["say"], "say"), voice_options(entry), at)
            wav = mix(work, [wav, spoken], ["gain", "-n", -2])
    else:
        wav = render_music(work, entry)
    if "effects" in entry:
        wav = process(work, wav, check_effects(entry["effects"], "effects"))
    return wav


def bitrate_of(entry):
    value = entry.get("bitrate", DEFAULT_BITRATE[entry["kind"]])
    if value not in BITRATES or isinstance(value, bool):
        raise SoundError(f'"bitrate" must be one of {", ".join(map(str, BITRATES))} kbit/s')
    return int(value)


def make(entry, target):
    """Makes one sound file; returns None on success or the reason it was not made."""
    try:
        bitrate = bitrate_of(entry)
        with tempfile.TemporaryDirectory(prefix="soundgen-") as folder:
            work = Workspace(folder)
            wav = render(work, entry)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            partial = os.path.join(os.path.dirname(target), f".soundgen-{os.getpid()}-{id(entry)}")
            try:
                encode_mp3(wav, partial, bitrate)
                os.replace(partial, target)  # never a half-written MP3 under the real name
            finally:
                if os.path.exists(partial):
                    os.remove(partial)
        return None
    except MissingTool as missing:
        return f"{missing.tool} is not installed (Debian package {PACKAGES.get(missing.tool, 'sox')})"
    except (SoundError, OSError) as error:
        return str(error)
    except Exception as error:  # a slip in the generator costs this one sound, not the build
        return f"the generator failed: {type(error).__name__}: {error}"


def read_manifests(paths):
    """Every valid entry of every manifest, keyed by file name, in manifest order. A broken
    manifest or entry is reported and left out; the others still count."""
    entries = {}
    for path in sorted(paths):
        label = os.path.basename(path)
        try:
            with open(path, encoding="utf-8") as stream:
                document = json.load(stream)
        except (OSError, UnicodeDecodeError, json.JSONDecodeError) as error:
            say(f"{label} skipped: not a readable JSON file ({error})")
            continue
        sounds = document.get("sounds") if isinstance(document, dict) else None
        if not isinstance(sounds, list):
            say(f'{label} skipped: it needs a "sounds" list')
            continue
        for index, entry in enumerate(sounds):
            where = f"{label} entry {index + 1}"
            try:
                if not isinstance(entry, dict):
                    raise SoundError("an entry must be an object")
                name = check_file_name(entry.get("file"))
                if entry.get("kind") not in KINDS:
                    raise SoundError(f'"{name}": "kind" must be one of {", ".join(KINDS)}')
            except SoundError as error:
                say(f"{where} skipped: {error}")
                continue
            if name in entries:
                say(f'{where} skipped: "{name}" is already made by {entries[name][1]}')
                continue
            entries[name] = (entry, where)
    return entries


def source_digest():
    """A digest of the generator itself, so a changed recipe remakes what it made."""
    digest = hashlib.sha256()
    folder = os.path.dirname(os.path.abspath(__file__))
    for name in sorted(os.listdir(folder)):
        if name.endswith(".py"):
            with open(os.path.join(folder, name), "rb") as stream:
                digest.update(name.encode() + b"\0" + stream.read())
    return digest.hexdigest()


def entry_digest(entry, generator):
    text = json.dumps(entry, sort_keys=True, separators=(",", ":"), ensure_ascii=False)
    return hashlib.sha256((generator + "\0" + text).encode()).hexdigest()


def read_state(path):
    try:
        with open(path, encoding="utf-8") as stream:
            state = json.load(stream)
        if isinstance(state, dict) and all(isinstance(v, str) for v in state.values()):
            # Only names a manifest could have made: the stale ones get deleted later.
            return {name: digest for name, digest in state.items() if is_file_name(name)}
        say(f"{os.path.basename(path)} is not a list of made sounds; making them all again")
    except FileNotFoundError:
        pass
    except (OSError, UnicodeDecodeError, json.JSONDecodeError):
        say(f"{os.path.basename(path)} is unreadable; making every sound again")
    return {}


def write_state(path, state):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    partial = path + ".partial"
    with open(partial, "w", encoding="utf-8") as stream:
        json.dump(state, stream, indent=1, sort_keys=True, ensure_ascii=False)
    os.replace(partial, path)


def remove(path):
    try:
        os.remove(path)
    except FileNotFoundError:
        pass
    except OSError as error:
        say(f"could not remove {path} ({error})")


def main(arguments):
    parser = argparse.ArgumentParser(description="Makes the game's sounds from manifests.")
    parser.add_argument("--out", required=True, help="folder that receives the MP3 files")
    parser.add_argument("--state", help="where to keep what was made (default: OUT/.soundgen.json)")
    parser.add_argument("--committed", help="asset folder whose own files replace generated ones")
    parser.add_argument("--jobs", type=int, default=4, help="sounds made at the same time")
    parser.add_argument("--stamp", help="file touched when every sound is made or up to date")
    parser.add_argument("manifests", nargs="*")
    options = parser.parse_args(arguments)

    out = os.path.abspath(options.out)
    state_path = options.state or os.path.join(out, ".soundgen.json")
    entries = read_manifests(options.manifests)
    state = read_state(state_path)
    generator = source_digest()

    # Sounds no manifest names any more go away (only those this tool made).
    for name in sorted(set(state) - set(entries)):
        remove(os.path.join(out, name))
        del state[name]

    jobs, missing, up_to_date, committed = [], {}, 0, 0
    for name, (entry, where) in entries.items():
        target = os.path.join(out, name)
        digest = entry_digest(entry, generator)
        if options.committed and os.path.isfile(os.path.join(options.committed, name)):
            # A real recording in the assets folder replaces the placeholder.
            committed += 1
            if name in state:
                remove(target)
                del state[name]
            continue
        if state.get(name) == digest and os.path.isfile(target):
            up_to_date += 1
            continue
        state.pop(name, None)
        remove(target)  # a stale sound is worse than none
        try:
            require(*tools_for(entry))
        except MissingTool as tool:
            missing.setdefault(tool.tool, []).append(name)
            continue
        jobs.append((name, entry, where, target, digest))

    for tool, names in sorted(missing.items()):
        say(f"{tool} not found (Debian package {PACKAGES.get(tool, 'sox')}): {len(names)} sounds "
            f"not made, the game stays silent for them (first: {names[0]})")

    problems = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        futures = {pool.submit(make, entry, target): (name, where, digest)
                   for name, entry, where, target, digest in jobs}
        for future in concurrent.futures.as_completed(futures):
            name, where, digest = futures[future]
            problem = future.result()
            if problem is None:
                state[name] = digest
            else:
                problems.append(f"{name} not made ({where}): {problem}")
    for problem in sorted(problems):  # the same order on every run
        say(problem)
    failed = len(problems)
    try:
        write_state(state_path, state)
    except OSError as error:
        say(f"could not record what was made ({error}); the next run makes it all again")

    skipped = sum(len(names) for names in missing.values())
    say(f"{len(jobs) - failed} made, {up_to_date} up to date, {committed} from the assets "
        f"folder, {failed} failed, {skipped} without their tools")
    if options.stamp and failed == 0 and skipped == 0:
        try:
            with open(options.stamp, "w", encoding="utf-8") as stream:
                stream.write("made\n")
        except OSError as error:
            say(f"could not write {options.stamp} ({error})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
