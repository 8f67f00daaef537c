// The published sample game in Debian's firefox-esr, headless, opened from its file: the page
// must reach its first prompt. Firefox is watched from a page of the test's own that holds the
// published page in a frame (files of one folder may read each other in this test's profile)
// and writes what it finds to the console, which the profile sends to standard output.
//   node firefox.js CLI FIREFOX EXAMPLES OUTDIR
"use strict";
const fs = require("fs");
const path = require("path");
const { spawn, execFileSync } = require("child_process");

const [cli, firefox, examples, out] = process.argv.slice(2);
fs.rmSync(out, { recursive: true, force: true });
const profile = path.join(out, "profile");
fs.mkdirSync(profile, { recursive: true });

const page = path.join(out, "sample.html");
execFileSync(cli, ["publish", path.join(examples, "sample-game"), "-o", page, "--title", "The Lighthouse Keeper"]);

// The page that watches: it reports the first prompt, a refusal, or that neither came.
fs.writeFileSync(path.join(out, "watch.html"), `<!DOCTYPE html><meta charset="utf-8">
<iframe id="game" src="sample.html" width="800" height="600"></iframe>
<script>
const start = Date.now();
function report(what) { console.log("VELLUMARK-RESULT " + what); }
function look() {
  let doc = null;
  try { doc = document.getElementById("game").contentDocument; } catch (e) { return report("unreadable " + e); }
  if (doc && doc.querySelector(".problem")) return report("refused " + doc.querySelector(".problem").textContent);
  if (doc && doc.body && doc.body.dataset.wait === "line") {
    const text = doc.getElementById("output").textContent;
    const line = doc.getElementById("line");
    return report((text.includes("shingle beach") && !line.disabled ? "prompt " : "wrong ") +
                  doc.body.dataset.ready + " " + JSON.stringify(text.slice(0, 80)));
  }
  if (Date.now() - start > 20000) return report("timeout");
  setTimeout(look, 20);
}
look();
</script>`);

// No network at all: every proxy points nowhere, and nothing is fetched at start.
fs.writeFileSync(path.join(profile, "user.js"), [
  'user_pref("security.fileuri.strict_origin_policy", false);',
  'user_pref("devtools.console.stdout.content", true);',
  'user_pref("browser.shell.checkDefaultBrowser", false);',
  'user_pref("browser.aboutwelcome.enabled", false);',
  'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
  'user_pref("toolkit.telemetry.enabled", false);',
  'user_pref("app.update.enabled", false);',
  'user_pref("extensions.update.enabled", false);',
  'user_pref("browser.safebrowsing.update.enabled", false);',
  'user_pref("network.proxy.type", 1);',
  'user_pref("network.proxy.http", "127.0.0.1");',
  'user_pref("network.proxy.http_port", 9);',
  'user_pref("network.proxy.ssl", "127.0.0.1");',
  'user_pref("network.proxy.ssl_port", 9);',
  'user_pref("network.proxy.no_proxies_on", "");',
  'user_pref("network.dns.disabled", true);',
  "",
].join("\n"));

const child = spawn(firefox, ["--headless", "--no-remote", "--profile", profile,
                              "file://" + path.resolve(out, "watch.html")],
                    { stdio: ["ignore", "pipe", "pipe"], env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: "1" } });
let seen = "";
const finish = (code, message) => {
  console.log(message);
  child.kill("SIGKILL");
  process.exit(code);
};
const timer = setTimeout(() => finish(1, "FAIL firefox reported nothing in 25 s\n" + seen.slice(-2000)), 25000);
const watch = (chunk) => {
  seen += chunk.toString();
  const m = /VELLUMARK-RESULT (.*)/.exec(seen);
  if (!m) return;
  clearTimeout(timer);
  const ok = m[1].startsWith("prompt ");
  finish(ok ? 0 : 1, (ok ? "ok   the game reached its first prompt in firefox (" + m[1].split(" ")[1] + " ms)"
                         : "FAIL " + m[1]));
};
child.stdout.on("data", watch);
child.stderr.on("data", watch);
child.on("exit", (code) => { if (!/VELLUMARK-RESULT/.test(seen)) finish(1, "FAIL firefox ended (" + code + ") before the page reported\n" + seen.slice(-2000)); });
