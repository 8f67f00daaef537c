// The web player against vellumark-cli play: generated games and sessions of random lines
// (box answers mixed in) over them, the sample game and the Cloak of Darkness, each played by
// both with the same seed and width, must print the same, line for line.
//   node differential.js CLI WASM MAKE_GAMES EXAMPLES TMPDIR [SESSIONS]
"use strict";
const fs = require("fs");
const path = require("path");
const { execFile, execFileSync } = require("child_process");
const { VellumarkGame } = require("../player-core.js");
const { readGame, playSession } = require("./play.js");
const { mulberry } = require("./common.js");

const [cli, wasm, makeGames, examples, tmp, count] = process.argv.slice(2);
const sessions = Number(count || 800);

function nativePlay(dir, input, width, seed) {
  return new Promise((resolve, reject) => {
    const args = ["play", dir, "--seed", String(seed)];
    if (width) args.push("--width", String(width));
    // Status 1: a typed character the game's set lacks was left out, as the web player leaves
    // it out.
    const child = execFile(cli, args, { encoding: "utf8", maxBuffer: 1 << 26 }, (err, stdout) => {
      if (err && err.code !== 1) reject(err); else resolve(stdout);
    });
    child.stdin.end(input, "utf8");
  });
}

(async () => {
  const gamesDir = path.join(tmp, "games");
  fs.rmSync(gamesDir, { recursive: true, force: true });
  const generated = Math.ceil(sessions / 2);
  execFileSync(makeGames, [gamesDir, String(generated), "26"]);
  const sample = path.join(examples, "sample-game");
  const cloak = path.join(examples, "cloak");
  const walkthrough = fs.readFileSync(path.join(examples, "sample-game.transcript"), "utf8")
    .split("\n").filter((l) => l);
  const cloakWords = ["n", "s", "w", "e", "hang cloak", "drop cloak", "take cloak", "read message",
                      "look", "inventory", "x cloak", "wear cloak"];
  const genWords = ["go", "look", "take lamp", "drop key", "take key", "go north", "go south",
                    "look and take lamp", "drop lamp, go north", "take"];
  const answers = ["y", "n", "yes", "no", "Y", " no ", "maybe", ""];
  const junk = ["xyzzy", "", "   ", "<script>", "get the", "ÄÖÜ é", "take ☃ lamp", "€‰", "12345", "a,b,,c"];

  const player = await VellumarkGame.create(fs.readFileSync(wasm));
  const cache = new Map();
  const rng = mulberry(20270102);
  const jobs = [];
  for (let i = 0; i < sessions; ++i) {
    const kind = i < generated ? "generated" : i % 2 ? "sample" : "cloak";
    const dir = kind === "generated" ? path.join(gamesDir, String(i)) : kind === "sample" ? sample : cloak;
    const words = kind === "generated" ? genWords : kind === "sample" ? walkthrough : cloakWords;
    const lines = [];
    const n = 1 + Math.floor(rng() * 30);
    for (let k = 0; k < n; ++k) {
      const r = rng();
      const from = r < 0.6 ? words : r < 0.85 ? answers : junk;
      let l = from[Math.floor(rng() * from.length)];
      if (rng() < 0.3) l = l.toLowerCase();
      lines.push(l);
    }
    const input = lines.map((l) => l + (rng() < 0.1 ? "\r\n" : "\n")).join("");
    const width = rng() < 0.4 ? 0 : 12 + Math.floor(rng() * 70);
    const seed = Math.floor(rng() * 1e6);
    jobs.push({ i, kind, dir, input, width, seed });
  }
  let failed = 0, waits = 0;
  const run = async (job) => {
    const expected = await nativePlay(job.dir, job.input, job.width, job.seed);
    if (!cache.has(job.dir)) cache.set(job.dir, readGame(job.dir));
    const actual = playSession(player, cache.get(job.dir), job.input, job.width, job.seed);
    waits += (actual.match(/^(QUIT|END|VLM)$/gm) || []).length;
    if (actual !== expected && failed++ < 3) {
      const a = actual.split("\n"), e = expected.split("\n");
      let at = 0;
      while (at < a.length && a[at] === e[at]) ++at;
      console.log(`session ${job.i} (${job.kind} ${job.dir}, width ${job.width}, seed ${job.seed}) ` +
                  `differs at line ${at + 1}:\n  play: ${JSON.stringify(e[at])}\n  web:  ` +
                  `${JSON.stringify(a[at])}\n  input: ${JSON.stringify(job.input)}`);
    }
  };
  const queue = jobs.slice();
  await Promise.all(Array.from({ length: 6 }, async () => {
    while (queue.length) await run(queue.shift());
  }));
  console.log(`${sessions} sessions (${generated} generated games), ${waits} boxes: ` +
              (failed ? `${failed} differ` : "all the same"));
  if (waits < sessions / 4) { console.log("too few boxes were reached"); process.exit(1); }
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
