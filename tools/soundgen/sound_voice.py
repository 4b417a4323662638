"""Spoken lines: espeak-ng, then sox to trim, brighten and level them."""
from sound_tools import SoundError, process, speak

# A friendly, child-like voice: a female variant, high pitch, a little slow, then shifted up
# a few semitones (which also lifts the formants, the part that makes a voice sound small).
DEFAULT_VOICE = {"voice": "en-us+f3", "pitch": 75, "speed": 135, "shift": 300}
_LIMITS = {"pitch": (0, 99), "speed": (80, 450), "shift": (-1200, 1200)}
MAX_TEXT = 400


def voice_options(entry):
    """The voice settings of an entry (its "voice", "pitch", "speed", "shift" over the
    defaults), checked. Raises SoundError for an unusable value."""
    options = dict(DEFAULT_VOICE)
    for key in DEFAULT_VOICE:
        if key in entry:
            options[key] = entry[key]
    voice = options["voice"]
    if not isinstance(voice, str) or not voice or not all(c.isalnum() or c in "+-_" for c in voice):
        raise SoundError(f'"voice" must be an espeak-ng voice name such as "en-us+f3"')
    for key, (low, high) in _LIMITS.items():
        value = options[key]
        if isinstance(value, bool) or not isinstance(value, (int, float)) or not low <= value <= high:
            raise SoundError(f'"{key}" must be a number from {low} to {high}')
    return options


def check_text(text, key="text"):
    """A line to speak: a non-empty string of reasonable length."""
    if not isinstance(text, str) or not text.strip():
        raise SoundError(f'"{key}" must be a non-empty string')
    if len(text) > MAX_TEXT:
        raise SoundError(f'"{key}" is longer than {MAX_TEXT} characters')
    return text.strip()


def render_voice(work, text, options, start=0.0):
    """Speaks `text` and returns a WAV trimmed of leading and trailing silence, shifted,
    levelled to -2 dBFS, with a short pad and fades so it starts and ends cleanly."""
    spoken = speak(work, text, options["voice"], int(options["pitch"]), int(options["speed"]))
    trim_silence = ["silence", 1, 0.01, "0.3%", "reverse", "silence", 1, 0.01, "0.3%", "reverse"]
    trimmed = process(work, spoken, trim_silence + ["pitch", int(options["shift"]),
                                                    "gain", "-n", -2])
    # A second pass: the fade needs to know where the trimmed line ends.
    return process(work, trimmed, ["fade", "q", 0.004, "-0", 0.03, "pad", 0.02 + start, 0.06])
