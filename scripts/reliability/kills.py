#!/usr/bin/env python3
"""Crash safety of the profile: kills the game with SIGKILL at random moments and reads the store.

   kills.py --game DASHRA --kills N [--window SECONDS] [--seed S] [--markdown]

Each launch plays headless on one profile folder, as a player who tires a few seconds into each
run (runs end, continues and rewards are paid) and shops after each run (purchases, the chest
box's mystery box), with the store journalling its commits (the storeJournal setting: a line as a
commit begins, one once it has committed). After each kill the store is opened read-only with
SQLite, must pass its integrity check, and must hold exactly the values of every commit the
journal marked done, plus possibly the one begun after them, whole or not at all. The next
launch must find it usable (nothing moved aside as damaged), no launch may log an error or end
before its kill, and at least one commit must be verified. Exit status 1 on any fault.
"""
import argparse, glob, json, os, random, signal, sqlite3, subprocess, sys, tempfile, time


def apply(model, commit):
    values = {} if commit["clear"] else dict(model)
    for key, value in commit["set"].items():
        if value is None:
            values.pop(key, None)
        else:
            values[key] = value
    return values


def stored(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = {key: (int(value) if kind == 1 else value) for key, kind, value in
                db.execute("SELECT key, kind, value FROM entries")}
    finally:
        db.close()
    return check, rows


STOCK = ("SaveLevel", "SaveSkis", "SaveHeadStart", "SaveScoreBooster", "SaveKey", "SaveHero", "SaveList")


def what(commit):
    """What a commit was doing, by the keys it writes."""
    keys = {k for k in commit["set"] if not k.endswith("mh")}
    stock = any(k.startswith(STOCK) for k in keys)
    if stock and "SaveCoin" in keys:
        return "purchase"
    if stock:
        return "prize or reward"
    if keys & {"SaveCoin", "SaveScore"}:
        return "run payout"
    if any("Terrain" in k for k in keys):
        return "run progress"
    return "other"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--kills", type=int, default=20)
    parser.add_argument("--seed", type=int, default=18)
    # Each kill comes between 0.05 s and this many seconds of wall time after the start (a slower
    # build needs longer to reach its runs).
    parser.add_argument("--window", type=float, default=2.0)
    parser.add_argument("--markdown", action="store_true")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="dashra-kills-")
    env = dict(os.environ, XDG_DATA_HOME=f"{work}/data", XDG_CONFIG_HOME=f"{work}/config")
    folder = f"{work}/data/dashra/kills"
    journal = f"{work}/journal.jsonl"
    model, faults, commits, maybes, landed = {}, [], 0, 0, 0
    during = {}
    for kill in range(args.kills):
        open(journal, "w").close()
        game = subprocess.Popen(
            [args.game, "--headless", "--bot", "--profile", "kills", "--seed", str(kill), "--frames", "2000000000",
             "--set", f"storeJournal={journal}", "--set", "botTireSeconds=8", "--set", "botShop=true",
             "--set", "scoreServerUrl=http://127.0.0.1:9", "--set", "browserCommand=true"],
            env=env, stdout=subprocess.DEVNULL, stderr=open(f"{work}/game.log", "w"))
        time.sleep(rng.uniform(0.05, args.window))
        game.send_signal(signal.SIGKILL)
        if game.wait() != -signal.SIGKILL:
            # It never ends by itself (its frame count is out of reach): it crashed or refused to start.
            faults.append(f"kill {kill}: the game ended by itself before the kill, status {game.returncode}")
        done, begun, last = 0, None, None
        with open(journal, "rb") as lines:
            for raw in lines:
                if not raw.endswith(b"\n"):
                    break  # cut by the kill: its commit may or may not have landed
                line = json.loads(raw)
                if "begin" in line:
                    begun = last = line
                elif "done" in line:
                    model = apply(model, begun)
                    done += 1
                    begun = None
                elif "failed" in line:
                    faults.append(f"kill {kill}: commit {line['failed']} failed")
                    begun = None
        commits += done
        with open(f"{work}/game.log", errors="replace") as log:
            errors = [l.strip() for l in log if "error" in l.lower()]
        if errors:
            faults.append(f"kill {kill}: the game logged {errors[0]}")
        if not os.path.exists(f"{folder}/prefs.sqlite") and not model and begun is None:
            continue  # killed before the store was first created
        try:
            check, rows = stored(f"{folder}/prefs.sqlite")
        except sqlite3.Error as e:
            faults.append(f"kill {kill}: the store does not open: {e}")
            continue
        if check != "ok":
            faults.append(f"kill {kill}: integrity check: {check}")
        if last is not None:
            during[what(last)] = during.get(what(last), 0) + 1
        if begun is not None:
            maybes += 1
        if rows == model:
            pass
        elif begun is not None and rows == apply(model, begun):
            model = rows
            landed += 1
        else:
            lost = {k: (v, rows.get(k, "<missing>")) for k, v in model.items() if rows.get(k) != v}
            extra = {k: v for k, v in rows.items() if k not in model}
            faults.append(f"kill {kill}: the store differs from what the game reported written: "
                          f"{dict(list(lost.items())[:5])} extra {dict(list(extra.items())[:5])}")
            model = rows  # judge the next kill from what is there
        if glob.glob(f"{folder}/prefs.sqlite.corrupt-*"):
            faults.append(f"kill {kill}: the store was moved aside as damaged")
            break
    if commits == 0:
        # Nothing was measured: a game that never reaches a commit must not pass as one that loses none.
        faults.append("no commit was verified: the game never reported one done")
    report = {"kills": args.kills, "commitsVerified": commits, "killedDuringACommit": maybes,
              "ofWhichLanded": landed, "during": during, "faults": faults, "entries": len(model)}
    if args.markdown:
        print(f"## Profile crash safety: {args.kills} kills\n")
        print(f"`scripts/reliability/kills.py`: the release game plays headless on one profile (a player who tires 8 s "
              "into each stretch of play and shops after each run: run payouts, continues, purchases, chest boxes "
              "and their mystery-box prizes), journalling every store commit; it is killed with SIGKILL at a "
              f"random moment 0.05–{args.window:g} s of wall time after its start (thousands of frames), and the store is then "
              "read back with SQLite.\n")
        print("| kills | commits verified | killed between a commit's start and its done mark | of which had landed (whole) | entries in the profile | faults |")
        print("|---|---|---|---|---|---|")
        print(f"| {args.kills} | {commits} | {maybes} | {landed} | {len(model)} | {len(faults)} |\n")
        if during:
            print("The last commit before each kill: " + ", ".join(f"{k} {v}" for k, v in sorted(during.items())) + ".\n")
        for f in faults[:10]:
            print(f"    {f}")
        print("\nBar: after every kill the store passes its integrity check and holds every value of every commit the "
              "game had reported done, and the commit under way whole or not at all; nothing moved aside; no error logged; "
              "the game ran until each kill and at least one commit was verified.\n")
        print("**PASS**" if not faults else "**FAIL**")
    else:
        print(json.dumps(report, indent=2))
    subprocess.run(["rm", "-rf", work])
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
