// Prints what the browser build costs a player: the download, as a web server sends it (gzip -9
// and brotli), against 5 MiB, and the time from navigation to the first presented frame, the
// median of cold loads (each in a fresh browser with an empty profile), against 2 s.
// Run through bench/web/measure_web.sh, which installs the driver.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { Chromium } from '../../tests/web/lib/Chromium.js';
import { StaticServer } from '../../tests/web/lib/StaticServer.js';
import { webBuildFolder, webBuildPresent } from '../../tests/web/lib/WebBuild.js';

const files = ['coaster.html', 'coaster.js', 'coaster.wasm', 'coaster.data'];
const sizeAim = 5 * 1024 * 1024;
const startAimMs = 2000;
const loads = Number(process.env.COASTER_WEB_LOADS ?? 7);

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const mib = (bytes) => `${(bytes / 1024 / 1024).toFixed(2)} MiB`;

function measureDownload() {
  const total = { raw: 0, gzip: 0, brotli: 0 };
  console.log('download      raw          gzip -9      brotli 11');
  for (const file of files) {
    const body = readFileSync(join(webBuildFolder, file));
    const sizes = {
      raw: body.length,
      gzip: gzipSync(body, { level: 9 }).length,
      brotli: brotliCompressSync(body, {
        params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
      }).length,
    };
    for (const key of Object.keys(total)) {
      total[key] += sizes[key];
    }
    console.log(`${file.padEnd(13)} ${kib(sizes.raw).padEnd(12)} ${kib(sizes.gzip).padEnd(12)} ${kib(sizes.brotli)}`);
  }
  console.log(`${'total'.padEnd(13)} ${mib(total.raw).padEnd(12)} ${mib(total.gzip).padEnd(12)} ${mib(total.brotli)}`);
  const verdict = (bytes) => (bytes <= sizeAim ? 'within' : 'over');
  console.log(`aim 5 MiB compressed: gzip ${verdict(total.gzip)}, brotli ${verdict(total.brotli)}`);
}

async function firstFrameMs(address) {
  const browser = await Chromium.launch();
  try {
    const page = await browser.newPage();
    await page.goto(`${address}/coaster.html`);
    const handle = await page.waitForFunction(
      () => performance.getEntriesByName('coaster-first-frame')[0]?.startTime,
      null,
      { timeout: 60000 },
    );
    return handle.jsonValue();
  } finally {
    await browser.close();
  }
}

async function measureStart() {
  const server = new StaticServer(webBuildFolder);
  const address = await server.start();
  try {
    const times = [];
    for (let i = 0; i < loads; ++i) {
      times.push(await firstFrameMs(address));
    }
    times.sort((a, b) => a - b);
    const median = times[Math.floor(times.length / 2)];
    console.log(`first frame after navigation, ${loads} cold loads: ${times.map((t) => t.toFixed(0)).join(' ')} ms`);
    console.log(`median ${median.toFixed(0)} ms: ${median <= startAimMs ? 'within' : 'over'} the 2 s aim`);
  } finally {
    await server.stop();
  }
}

if (!webBuildPresent()) {
  console.error(`no web build in ${webBuildFolder}: scripts/web/build.sh makes one`);
  process.exit(1);
}
measureDownload();
await measureStart();
