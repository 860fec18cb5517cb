#!/usr/bin/python3
"""The league site end to end: records games with names that could break a page through the
real program (`record --once`), builds the site with `site --out`, and checks every page: it
parses as HTML5 without a single error, every link and picture points at a file of the site
(no address outside it), the front page leads to it, each name shows as text, and the
standings per month are there.

usage: site_check.py TALLYHAWK            run the check in a temporary directory
       site_check.py TALLYHAWK --sample DIR   record a clan's sample games into DIR (no check)
"""
import datetime
import os
import random
import subprocess
import sys
import tempfile
import urllib.parse

HOSTILE_NAMES = [
    b"</script><script>alert(1)</script>",
    b'"Quote" \'single\' & <b>bold</b>',
    b"Bell\x07Tab\tEsc\x1b",
    b"Ren\xe9e \xff\x80\x9f",
    b"\xe9" * 25 + b"&" * 25,
    b"-->\x00<!--",
    b"Hawk",
]


def result_log(game_type, blocks):
    """A result log in the game's layout: 7 header lines, 12 lines per player, CR LF."""
    def field(label, skip, value):
        return label.encode().ljust(skip) + value + b" "
    lines = [field("Type:", 8, game_type.encode()), b"Map: Embassy ", b"Rounds: 1 ",
             b"Time: 10:00 ", b"Server: Local ", b"Options: none ",
             b"Players: " + str(len(blocks)).encode() + b" "]
    for status, name, kills, hit, fired, taken in blocks:
        lines += [b"--------", b"Player ", b"Team: Red ",
                  field("Status Code:", 16, str(status).encode()),
                  field("Player Name:", 15, name),
                  field("Number of Kills:", 19, str(kills).encode()),
                  field("Hit Percentage:", 18, str(hit).encode()),
                  field("Rounds Fired:", 23, str(fired).encode()),
                  field("Rounds Taken:", 23, str(taken).encode()),
                  b"Weapon: MP5 ", b"Kit: Assault ", b"End "]
    return b"".join(line + b"\r\n" for line in lines)


def run(tallyhawk, directory, *args, at=None):
    """Runs tallyhawk in `directory`; with `at` ("YYYY-MM-DD HH:MM:SS") under faketime."""
    command = [tallyhawk, "-C", directory, *args]
    environment = None
    if at is not None:
        command = ["faketime", at] + command
        environment = dict(os.environ, ASAN_OPTIONS="verify_asan_link_order=0")
    result = subprocess.run(command, capture_output=True, env=environment)
    if result.returncode != 0:
        sys.exit(f"{args}: status {result.returncode}: {result.stderr.decode(errors='replace')}")
    return result.stdout.decode()


def record(tallyhawk, directory, game_type, blocks, at=None):
    game_dir = os.path.join(directory, "game")
    os.makedirs(game_dir, exist_ok=True)
    with open(os.path.join(game_dir, "RSResults0.log"), "wb") as log:
        log.write(result_log(game_type, blocks))
    run(tallyhawk, directory, "record", "--once", "--game-dir", "game", at=at)


def record_hostile(tallyhawk, directory):
    rng = random.Random(7)
    # A game whose only player is deleted, older than the latest games of the front page: no
    # player's page leads to it any more.
    record(tallyhawk, directory, "Adversarial", [(1, b"Lonely", 1, 50, 10, 1)])
    run(tallyhawk, directory, "delete-player", "--type", "Adversarial", "Lonely")
    for game in range(16):
        game_type = "Cooperative" if game % 3 == 2 else "Adversarial"
        names = rng.sample(HOSTILE_NAMES, 4)
        record(tallyhawk, directory, game_type,
               [(rng.choice([0, 1, 2, 3]), name, rng.randint(0, 9), rng.randint(0, 100),
                 rng.randint(1, 400), rng.randint(0, 40)) for name in names])


CLAN = ["[TH]Hawkeye", "[TH]Nightjar", "[TH]Kestrel", "[TH]Osprey", "[TH]Merlin",
        "[TH]Harrier", "[TH]Goshawk", "[TH]Falc\xf3n", "Ren\xe9e", "J\xfcrgen", "Sn\xf8wOwl",
        "<Ghost>", "Vulture & Co", "Buzzard", "Shrike", "Condor"]


def record_sample(tallyhawk, directory):
    """A clan's evenings over six weeks (recorded at those times under faketime): a few dozen
    games of 8 to 16 players, most of them Adversarial."""
    rng = random.Random(2026)
    skill = {name: rng.uniform(0.6, 1.6) for name in CLAN}
    evening = datetime.datetime(2026, 11, 2, 20, 0)
    for game in range(40):
        evening += datetime.timedelta(days=rng.choice([0, 0, 1, 1, 2, 3]), minutes=25)
        if evening.hour >= 23:
            evening = evening.replace(hour=20, minute=rng.randint(0, 30))
        game_type = "Cooperative" if game % 5 == 4 else "Adversarial"
        players = rng.sample(CLAN, rng.randint(8, 16))
        blocks = []
        for name in players:
            kills = max(0, int(rng.gauss(4 * skill[name], 2)))
            hit = max(0, min(100, int(rng.gauss(30 * skill[name], 8))))
            fired = rng.randint(60, 400)
            blocks.append((rng.choice([1, 1, 2, 3]), name.encode("latin-1"), kills, hit, fired,
                           rng.randint(0, 25)))
        record(tallyhawk, directory, game_type, blocks, at=evening.strftime("%Y-%m-%d %H:%M:%S"))


def display_text(name):
    """The name as the pages show it: Latin-1, a control byte as \\xHH."""
    return "".join(f"\\x{b:02x}" if b < 0x20 or 0x7f <= b < 0xa0 else chr(b) for b in name)


def check_site(site):
    import html5lib

    pages = []
    for folder, _, files in os.walk(site):
        pages += [os.path.join(folder, f) for f in files if f.endswith(".html")]
    problems = []
    shown = set()
    links = {}  # page: the pages it links to
    for page in sorted(pages):
        links[page] = set()
        relative = os.path.relpath(page, site)
        with open(page, "rb") as f:
            data = f.read()
        parser = html5lib.HTMLParser(namespaceHTMLElements=False)
        document = parser.parse(data, transport_encoding="utf-8")
        for position, error, values in parser.errors:
            problems.append(f"{relative}:{position}: {error} {values}")
        for element in document.iter():
            for attribute in ("href", "src"):
                target = element.get(attribute)
                if target is None:
                    continue
                if element.tag == "link" and element.get("rel") == "icon" and target == "data:,":
                    continue
                url = urllib.parse.urlsplit(target)
                if url.scheme or url.netloc or target.startswith("/"):
                    problems.append(f"{relative}: leaves the site: {target}")
                    continue
                path = os.path.normpath(os.path.join(os.path.dirname(page),
                                                     urllib.parse.unquote(url.path)))
                if not path.startswith(os.path.abspath(site) + os.sep) or not os.path.isfile(path):
                    problems.append(f"{relative}: broken {attribute}: {target}")
                links[page].add(path)
            if element.tag == "script" and element.text and element.text.strip():
                problems.append(f"{relative}: a script written into the page")
        h1 = document.find(".//h1")
        if relative.startswith("player" + os.sep) and h1 is not None:
            shown.add(h1.text)
    # Every page can be reached from the front page.
    reached, waiting = set(), [os.path.join(os.path.abspath(site), "index.html")]
    while waiting:
        page = waiting.pop()
        if page not in reached:
            reached.add(page)
            waiting += links.get(page, ())
    for page in sorted(set(links) - reached):
        problems.append(f"{os.path.relpath(page, site)}: no link leads to it from index.html")
    if not any(os.path.relpath(page, site).startswith("month" + os.sep) for page in pages):
        problems.append("no page of standings per month")
    for name in HOSTILE_NAMES:
        if display_text(name) not in shown:
            problems.append(f"no player page shows {name!r} as {display_text(name)!r}")
    return len(pages), problems


def main():
    tallyhawk = os.path.abspath(sys.argv[1])
    if len(sys.argv) == 4 and sys.argv[2] == "--sample":
        os.makedirs(sys.argv[3], exist_ok=True)
        record_sample(tallyhawk, sys.argv[3])
        return
    with tempfile.TemporaryDirectory() as directory:
        record_hostile(tallyhawk, directory)
        printed = run(tallyhawk, directory, "site", "--out", "site")
        count, problems = check_site(os.path.join(directory, "site"))
        for problem in problems:
            print(problem)
        print(f"{count} pages checked; {printed.strip()}")
        sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
