"""Makes every medium of the shipped documentary from scratch.

Usage: make_media.py <bin folder>
Into <bin>/media/{video,audio,photo}: each film as "<name>.flv" for local playback plus its
streaming renditions "<name>_<rate>.flv", and the same renditions remuxed into HLS under
<bin>/media/hls/ ("<name>.m3u8", the master playlist of the variants "<name>_<rate>.m3u8",
by scripts/hls-renditions); section sounds, transition sounds and
timeline.mp3; photos and posters, each once per edition as "<name>-<lang>.jpg". Then
<bin>/media/waveforms/<film>.xml, computed by qel-wavegen from the sound just made. Nothing
is written outside <bin>/media: the player reads the committed data/waveforms/, which
scripts/update-demo-waveforms brings up to date from these when a maker asks. Speech comes
from espeak-ng, pictures from ffmpeg, drawn with the documentary's two faces (OSP-DIN and
Inter).
"""
import concurrent.futures as futures
import functools
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import programme as P

RATES = (300, 1000, 2000, 3000)
LOCAL_RATE = 1000
SIZES = {300: "480:270", 1000: "640:360", 2000: "960:540", 3000: "1280:720"}
SPEECH_RATE = 22050
HLS_RENDITIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "hls-renditions")
FPS = 25

CHARCOAL, PAPER, EMBER, GLASS, ASH = "0x1E1B18", "0xF3EDE4", "0xE2572B", "0x2F6F73", "0x8A8178"


def font(pattern):
    found = sorted(glob.glob(pattern))
    if not found:
        sys.exit("make-demo-media: font %s is missing (fonts-opendin, fonts-inter)" % pattern)
    return found[0]


DIN = font("/usr/share/fonts/truetype/opendin/OSP-DIN.ttf")
INTER = font("/usr/share/fonts/opentype/inter/Inter-Medium.otf")
# OSP-DIN has no underscore: names that carry one are drawn in Inter.
INTER_BOLD = font("/usr/share/fonts/opentype/inter/Inter-Bold.otf")


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def ffmpeg(*args):
    run(["ffmpeg", "-v", "error", "-nostdin", "-y", "-threads", "1"] + list(args))


def drawtext_escape(text):
    return text.replace("\\", "\\\\").replace(":", "\\:").replace("'", "\u2019").replace("%", "\\%").replace(",", "\\,")


# Speech -----------------------------------------------------------------------------------

def speak(text, voice, slot, work, index):
    """One spoken line as 16-bit mono samples at SPEECH_RATE, no longer than its slot."""
    raw = os.path.join(work, "line%03d.wav" % index)
    run(["espeak-ng", "-v", voice, "-s", "150", "-g", "2", "-w", raw, text])
    with wave.open(raw) as w:
        seconds = w.getnframes() / w.getframerate()
    if seconds > slot:
        fitted = os.path.join(work, "line%03d-fit.wav" % index)
        ffmpeg("-i", raw, "-af", "atempo=%.4f" % min(2.0, seconds / slot), "-ar", str(SPEECH_RATE), "-ac", "1", fitted)
        raw = fitted
    with wave.open(raw) as w:
        if w.getframerate() != SPEECH_RATE or w.getsampwidth() != 2 or w.getnchannels() != 1:
            converted = raw + ".conv.wav"
            ffmpeg("-i", raw, "-ar", str(SPEECH_RATE), "-ac", "1", "-sample_fmt", "s16", converted)
            return speak_samples(converted)
        return w.readframes(w.getnframes())


def speak_samples(path):
    with wave.open(path) as w:
        return w.readframes(w.getnframes())


def speech_track(film, work):
    """The film's sound: every line at its time, silence between, as a WAV file."""
    seconds = P.media_seconds(film)
    track = bytearray(int(seconds * SPEECH_RATE) * 2)
    for index, (begin, end, who, fr, _) in enumerate(P.timeline(film)[1]):
        samples = speak(fr, P.VOICES[who], end - begin, work, index)
        offset = int(begin * SPEECH_RATE) * 2
        samples = samples[: len(track) - offset]
        track[offset: offset + len(samples)] = samples
    path = os.path.join(work, film["name"] + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SPEECH_RATE)
        w.writeframes(bytes(track))
    return path, seconds


# Films ------------------------------------------------------------------------------------

def stream_label(name):
    if name[2:3] == "H":
        return "H", "flux haut / upper stream", EMBER
    if name[2:3] == "B":
        return "B", "flux bas / lower stream", GLASS
    return "", "flux unique / single stream", EMBER


def picture_filter(film, seconds):
    name = film["name"]
    letter, stream, accent = stream_label(name)
    cues = P.timeline(film)[0]
    people = sorted({who for _, who, _, _ in film["parts"]})
    text = lambda face, size, colour, x, y, value, extra="": (
        "drawtext=fontfile='%s':fontsize=%d:fontcolor=%s:x=%s:y=%s:text='%s'%s" % (face, size, colour, x, y, value, extra))
    filters = [
        "drawbox=x=0:y=%s:w=iw:h=6:color=%s:t=fill" % ("0" if letter != "B" else "ih-6", accent),
        "drawbox=x=40:y=300:w=560:h=1:color=%s@0.6:t=fill" % ASH,
        "drawbox=x=40:y=215:w=560:h=1:color=%s@0.35:t=fill" % ASH,
        text(INTER_BOLD, 54, PAPER, 40, 40, drawtext_escape(name)),
        text(INTER, 20, accent, 40, 112, drawtext_escape(film["title"][0] + "  \u2014  " + film["title"][1])),
        text(INTER, 14, ASH, 40, 144, drawtext_escape(stream)),
        text(INTER, 14, ASH, 40, 166, drawtext_escape(", ".join(p.capitalize() for p in people))),
        text(DIN, 40, PAPER, 40, 312, "%{pts\\:hms}"),
        text(INTER, 12, ASH, "w-tw-40", 326, "LE DERNIER FEU \u00b7 THE LAST FIRE"),
    ]
    for number, ((start, at), (_, until)) in enumerate(zip(cues, cues[1:]), start=1):
        enable = ":enable='between(t\\,%s\\,%s)'" % (at, until - 0.001)
        filters.append(text(DIN, 30, accent, 40, 254, "PART %d/%d" % (number, len(cues) - 1), enable))
        filters.append(text(INTER, 24, PAPER, 150, 258, drawtext_escape(start), enable))
    return ",".join(filters)


def make_film(film, media, work):
    sound, seconds = speech_track(film, work)
    picture = picture_filter(film, seconds)
    # The film's own voice, drawn live under the titles: the picture follows the speech.
    _, _, accent = stream_label(film["name"])
    graph = "[1:a]aresample=11025,showwaves=s=560x56:mode=cline:rate=%d:scale=cbrt:draw=full:colors=%s[voice];" % (
        FPS, accent)
    graph += "[0:v]%s[card];[card][voice]overlay=40:188,split=%d%s" % (
        picture, len(RATES), "".join("[p%d]" % r for r in RATES))
    graph += ";" + ";".join("[p%d]scale=%s[v%d]" % (r, SIZES[r], r) for r in RATES)
    args = ["-f", "lavfi", "-i", "color=c=%s:s=640x360:r=%d:d=%.2f" % (CHARCOAL, FPS, seconds), "-i", sound,
            "-filter_complex", graph]
    for rate in RATES:
        args += ["-map", "[v%d]" % rate, "-map", "1:a", "-c:v", "libx264", "-preset", "ultrafast", "-tune", "stillimage",
                 "-b:v", "%dk" % rate, "-maxrate", "%dk" % rate, "-bufsize", "%dk" % (2 * rate), "-g", "50",
                 # A keyframe every 2 s and nowhere else, the same in every rendition: each
                 # starts an HLS segment, and an RTMP server seeks by them.
                 "-sc_threshold", "0",
                 "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "96k", "-ar", "44100", "-ac", "1", "-shortest",
                 # An RTMP server seeks in a film by its index of keyframes.
                 "-flvflags", "add_keyframe_index", "-f", "flv", os.path.join(media, "video", "%s_%d.flv" % (film["name"], rate))]
    ffmpeg(*args)
    run([HLS_RENDITIONS, os.path.join(media, "hls"), film["name"]]
        + [os.path.join(media, "video", "%s_%d.flv" % (film["name"], rate)) for rate in RATES])
    shutil.copyfile(os.path.join(media, "video", "%s_%d.flv" % (film["name"], LOCAL_RATE)),
                    os.path.join(media, "video", film["name"] + ".flv"))
    return os.path.join(media, "video", film["name"] + ".flv")


# Sounds -----------------------------------------------------------------------------------

MP3 = ["-c:a", "libmp3lame", "-b:a", "128k", "-ar", "44100"]


def make_sound_film(film, media, work):
    sound, seconds = speech_track(film, work)
    target = os.path.join(media, "audio", film["name"] + ".mp3")
    # A faint room under the voice, so the sound has a place.
    ffmpeg("-i", sound, "-f", "lavfi", "-i", "anoisesrc=c=brown:a=0.02:d=%.2f:r=44100:seed=1882" % seconds,
           "-filter_complex", "[1:a]lowpass=f=400[room];[0:a]aresample=44100[v];[v][room]amix=inputs=2:normalize=0",
           "-t", "%.2f" % seconds, *MP3, target)
    return target


def make_ambience(film, media):
    target = os.path.join(media, "audio", film["name"] + ".mp3")
    # Embers: brown noise with a slow breath and sparse crackles.
    ffmpeg("-f", "lavfi", "-i", "anoisesrc=c=brown:a=0.25:d=%d:r=44100:seed=7" % film["seconds"],
           "-f", "lavfi", "-i", "anoisesrc=c=white:a=0.6:d=%d:r=44100:seed=11" % film["seconds"],
           "-filter_complex", "[0:a]lowpass=f=300,volume='0.7+0.3*sin(2*PI*t/6)':eval=frame[bed];"
                              "[1:a]highpass=f=2000,volume='gt(sin(2*PI*t*1.7)*sin(2*PI*t*2.9),0.97)':eval=frame[crackle];"
                              "[bed][crackle]amix=inputs=2:normalize=0", *MP3, target)


def make_chime(name, notes, media):
    parts = "+".join("%s*sin(2*PI*%s*t)*exp(-%s*t)" % (gain, freq, decay) for freq, gain, decay in notes)
    ffmpeg("-f", "lavfi", "-i", "aevalsrc='%s':d=3:s=44100" % parts, "-af", "afade=t=out:st=2.4:d=0.6",
           *MP3, os.path.join(media, "audio", name))


def make_timeline_sound(media):
    # The paused-screen loop ships in the assets, where it plays from when the audio
    # server does not answer; the server's copy is the same file.
    shutil.copyfile(os.path.join(os.path.dirname(media), "assets", "audio", "timeline.mp3"),
                    os.path.join(media, "audio", "timeline.mp3"))


# Photos -----------------------------------------------------------------------------------

# The white frame line of a photo, on its 1024 x 768 picture. The player draws subtitles and
# the footer over the bottom of the stage (about y = 640 and below on a 1024 x 768 stage), so
# the frame ends well above them, and the title and caption are centred in the frame.
FRAME_X, FRAME_Y, FRAME_W, FRAME_H = 64, 48, 896, 560
TITLE_SIZE, CAPTION_SIZE = 84, 26
# Baselines, so that accents or a "Q" do not move a line: the title's capitals (about 60 px
# high) and the caption under them, the pair centred on the frame's middle.
TITLE_BASELINE = FRAME_Y + FRAME_H // 2 + 2
CAPTION_BASELINE = TITLE_BASELINE + 56


@functools.lru_cache(maxsize=None)
def charset(face):
    """The characters the face can draw, from fontconfig's ranges ("20-22 25 27-29 ...")."""
    ranges = subprocess.run(["fc-query", "--format=%{charset}", face], check=True, capture_output=True,
                            text=True).stdout.split()
    chars = set()
    for item in ranges:
        first, _, last = item.partition("-")
        chars.update(range(int(first, 16), int(last or first, 16) + 1))
    return chars


def text_line(face, size, baseline, value, work, name):
    """A drawtext filter showing `value` exactly as written, centred across the picture.

    The text goes through a file rather than the filter's own syntax, which would need an
    escape for every quote, colon, comma or percent sign; and a character the face lacks
    stops the run instead of vanishing from the picture."""
    missing = sorted({c for c in value if ord(c) not in charset(face)})
    if missing:
        sys.exit("make-demo-media: %s cannot draw %s in \"%s\"" % (os.path.basename(face), "".join(missing), value))
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(value)
    # ffmpeg 5 places a line's highest glyph at y, and its baseline at y + ascent.
    return ("drawtext=fontfile='%s':textfile='%s':expansion=none:fontsize=%d:fontcolor=%s:x=(w-tw)/2:y=%d-ascent"
            % (face, path, size, PAPER, baseline))


def make_photo(path, title, caption, seed, work):
    hue = [EMBER, GLASS, ASH][seed % 3]
    stem = os.path.splitext(os.path.basename(path))[0]
    graph = ",".join([
        "gradients=s=1024x768:c0=%s:c1=%s:x0=0:y0=0:x1=1024:y1=768:nb_colors=2:d=1:seed=%d" % (CHARCOAL, hue, seed),
        "format=yuv444p", "noise=alls=7:allf=t", "vignette=PI/5",
        "drawbox=x=%d:y=%d:w=%d:h=%d:color=%s@0.55:t=2" % (FRAME_X, FRAME_Y, FRAME_W, FRAME_H, PAPER),
        text_line(DIN, TITLE_SIZE, TITLE_BASELINE, title.upper(), work, stem + "-title.txt"),
        text_line(INTER, CAPTION_SIZE, CAPTION_BASELINE, caption, work, stem + "-caption.txt"),
    ])
    ffmpeg("-f", "lavfi", "-i", graph, "-frames:v", "1", "-q:v", "4", path)


def make_photos(media):
    """Every photo and poster once per edition, in that edition's language only."""
    jobs = []
    for i, lang in enumerate(P.LANGS):
        caption = P.PICTURE_CAPTION[i]
        for seed, (pid, names) in enumerate(P.PHOTO_NAMES.items()):
            jobs.append((os.path.join(media, "photo", P.picture_file(pid, lang)), names[i], caption, seed))
        for seed, (sid, name) in enumerate(P.POSTERS.items()):
            desc = next(s["description"] for s in P.SECTIONS if s["id"] == sid)
            jobs.append((os.path.join(media, "photo", P.picture_file(name, lang)), desc[i], caption, seed + 7))
    with tempfile.TemporaryDirectory() as work:
        for job in jobs:
            make_photo(*job, work)


# Waveforms --------------------------------------------------------------------------------

def make_waveform(film, sound, media, bin_dir):
    args = [os.path.join(bin_dir, "qel-wavegen"), "wave", sound, os.path.join(media, "waveforms", film["name"] + ".xml")]
    if film.get("delta"):
        args += ["--delta", str(film["delta"])]
    if film.get("max_value"):
        args += ["--max-value", str(film["max_value"])]
    run(args)


def make_one(film, media, bin_dir):
    with tempfile.TemporaryDirectory() as work:
        if film["kind"] == "video":
            sound = make_film(film, media, work)
        elif film["kind"] == "audio":
            sound = make_sound_film(film, media, work)
        else:
            make_ambience(film, media)
            return film["name"]
        make_waveform(film, sound, media, bin_dir)
    return film["name"]


def main():
    bin_dir = sys.argv[1]
    media = os.path.join(bin_dir, "media")
    for folder in ("video", "hls", "audio", "photo", "waveforms"):
        os.makedirs(os.path.join(media, folder), exist_ok=True)
    workers = max(1, len(os.sched_getaffinity(0)))
    with futures.ProcessPoolExecutor(workers) as pool:
        # Longest first, so the last job to finish is a short one.
        films = sorted(P.FILMS, key=P.media_seconds, reverse=True)
        jobs = [pool.submit(make_one, f, media, bin_dir) for f in films]
        jobs.append(pool.submit(make_photos, media))
        jobs.append(pool.submit(make_chime, "transition_1.mp3", [(523.25, 0.25, 1.5), (784, 0.12, 2)], media))
        jobs.append(pool.submit(make_chime, "transition_2.mp3", [(392, 0.25, 1.2), (587.3, 0.15, 1.8)], media))
        jobs.append(pool.submit(make_timeline_sound, media))
        for job in futures.as_completed(jobs):
            try:
                job.result()
            except subprocess.CalledProcessError as error:
                sys.exit("make-demo-media: %s failed:\n%s" % (error.cmd[0], error.stderr.decode(errors="replace")))
    print("make-demo-media: %d films and sounds, their waveforms and HLS renditions, photos, transition sounds and "
          "timeline.mp3 in %s"
          % (len(P.FILMS), media))


if __name__ == "__main__":
    main()
