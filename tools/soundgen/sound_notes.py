"""Jingles and looping tunes written as notes.

Notes are written as one string of words: "C5" (one beat), "E5:0.5" (half a beat),
"C4+E4+G4:2" (a chord of two beats), "-" or "-:2" (a rest).
"""
import re

from sound_tools import RATE, SoundError, duration, mix, process, synthesize

_NOTE = re.compile(r"^([A-Ga-g])([#b]?)(\d)$")
_SEMITONES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
MAX_NOTES = 512



class Instrument:
    """A sox wave with partials (frequency ratio, weight), attack and release in seconds
    (the release rings on past the note's own length) and extra effects. A struck
    instrument dies away from the start of the note instead of holding."""

    def __init__(self, wave, partials, attack, release, effects=(), struck=False):
        self.wave, self.partials, self.effects = wave, partials, list(effects)
        self.attack, self.release, self.struck = attack, release, struck


INSTRUMENTS = {
    "bell": Instrument("sine", [(1, 1.0), (2, 0.25), (3, 0.08)], 0.005, 0.6, struck=True),
    "pluck": Instrument("pluck", [(1, 1.0)], 0.004, 0.35, struck=True),
    "soft": Instrument("triangle", [(1, 1.0), (2, 0.15)], 0.08, 0.35, ["lowpass", 1500]),
    "sine": Instrument("sine", [(1, 1.0)], 0.01, 0.15),
    "bass": Instrument("sine", [(1, 1.0), (2, 0.3)], 0.02, 0.2, ["lowpass", 800]),
    "chip": Instrument("square", [(1, 1.0)], 0.005, 0.06, ["lowpass", 2500]),
    "brass": Instrument("sawtooth", [(1, 1.0)], 0.02, 0.15, ["lowpass", 2200]),
}


def frequency(name):
    """The frequency in Hz of a note name such as "A4" (440 Hz), "C#5" or "Bb3"."""
    match = _NOTE.match(name)
    if not match:
        raise SoundError(f'"{name}" is not a note (write it like C5, F#4 or Bb3)')
    letter, accidental, octave = match.groups()
    semitone = _SEMITONES[letter.lower()] + {"#": 1, "b": -1, "": 0}[accidental]
    midi = 12 * (int(octave) + 1) + semitone
    return 440.0 * 2 ** ((midi - 69) / 12)


def parse_notes(text):
    """Reads a note string into events (start beat, length in beats, frequencies; no
    frequencies for a rest) and the total length in beats."""
    if not isinstance(text, str) or not text.split():
        raise SoundError('"notes" must be a non-empty string of notes')
    words = text.split()
    if len(words) > MAX_NOTES:
        raise SoundError(f'"notes" has more than {MAX_NOTES} notes')
    events, position = [], 0.0
    for word in words:
        pitch, _, length = word.partition(":")
        try:
            beats = float(length) if length else 1.0
        except ValueError:
            raise SoundError(f'"{word}": the length after ":" must be a number of beats') from None
        if not 0 < beats <= 64:
            raise SoundError(f'"{word}": the length must be more than 0 and at most 64 beats')
        frequencies = [] if pitch == "-" else [frequency(part) for part in pitch.split("+")]
        events.append((position, beats, frequencies))
        position += beats
    return events, position


def instrument(entry, default):
    name = entry.get("wave", default)
    if name not in INSTRUMENTS:
        raise SoundError(f'unknown "wave" "{name}" (known: {", ".join(sorted(INSTRUMENTS))})')
    return INSTRUMENTS[name]


def level(entry, key="gain", default=0.0, low=-40, high=12):
    value = entry.get(key, default)
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not low <= value <= high:
        raise SoundError(f'"{key}" must be a number of dB from {low} to {high}')
    return float(value)


def beat_length(entry, default):
    """Seconds per beat: from "tempo" (beats per minute) or "beat" (seconds)."""
    if "tempo" in entry:
        tempo = entry["tempo"]
        if isinstance(tempo, bool) or not isinstance(tempo, (int, float)) or not 30 <= tempo <= 300:
            raise SoundError('"tempo" must be 30 to 300 beats per minute')
        return 60.0 / tempo
    beat = entry.get("beat", default)
    if isinstance(beat, bool) or not isinstance(beat, (int, float)) or not 0.03 <= beat <= 2:
        raise SoundError('"beat" must be 0.03 to 2 seconds')
    return float(beat)


def render_note(work, tone, frequencies, start, length, gain):
    """One note or chord as a WAV that starts `start` seconds in."""
    total = length + tone.release
    arguments = ["synth", f"{total:.4f}"]
    weights = []
    for base in frequencies:
        for ratio, weight in tone.partials:
            if base * ratio < RATE / 2:  # above half the rate a partial would fold back down
                arguments += [tone.wave, f"{base * ratio:.3f}"]
                weights.append(weight)
    if not weights:
        raise SoundError("a note is too high to play")
    if len(weights) > 1:
        arguments += ["remix", ",".join(f"{n + 1}v{w}" for n, w in enumerate(weights))]
    fade_out = total - tone.attack if tone.struck else tone.release
    curve = "l" if tone.struck else "q"  # a struck tone dies away quickly, then rings softly
    arguments += tone.effects + ["fade", curve, tone.attack, f"{total:.4f}", f"{fade_out:.4f}",
                                 "gain", gain]
    return synthesize(work, arguments, start)


def render_track(work, notes, tone, beat, gain):
    """All notes of one line as WAV layers; returns (layers, length in seconds)."""
    events, beats = parse_notes(notes)
    layers = [render_note(work, tone, frequencies, start * beat, length * beat, gain)
              for start, length, frequencies in events if frequencies]
    return layers, beats * beat


def render_jingle(work, entry):
    """A short tune ("notes", "beat" or "tempo", "wave"), gently reverberated and levelled."""
    tone = instrument(entry, "bell")
    layers, _ = render_track(work, entry.get("notes"), tone, beat_length(entry, 0.14), 0)
    if not layers:
        raise SoundError('"notes" holds only rests')
    return mix(work, layers, ["reverb", 20, "gain", "-n", level(entry, "peak", -3, -30, 0)])


def render_music(work, entry):
    """A loop: every track is played over the same length; what rings on past the end is
    folded back onto the start, so the end flows into the start with no jump."""
    tracks = entry.get("tracks")
    if not isinstance(tracks, list) or not tracks:
        raise SoundError('"tracks" must be a non-empty list')
    beat = beat_length(entry, 0.6)
    layers, loop_length = [], 0.0
    for index, track in enumerate(tracks):
        if not isinstance(track, dict):
            raise SoundError(f'track {index + 1} must be an object')
        track_layers, length = render_track(work, track.get("notes"), instrument(track, "bell"),
                                            beat, level(track))
        layers += track_layers
        loop_length = max(loop_length, length)
    if not layers:
        raise SoundError('"tracks" hold only rests')
    # A silent layer of exactly the loop's length, so a tune ending in a rest keeps its rest.
    whole = mix(work, layers + [synthesize(work, ["trim", 0, f"{loop_length:.4f}"])])
    head = process(work, whole, ["trim", 0, f"{loop_length:.4f}"])
    if duration(whole) > loop_length + 0.001:
        tail = process(work, whole, ["trim", f"{loop_length:.4f}"])
        head = mix(work, [head, tail], ["trim", 0, f"{loop_length:.4f}"])
    # A few milliseconds of fade: a player that leaves a gap between rounds hears no click.
    return process(work, head, ["gain", "-n", level(entry, "peak", -6, -30, 0),
                                "fade", "q", 0.01, "-0", 0.01])
