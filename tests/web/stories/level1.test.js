// A new player opens the game in a phone-sized headless chromium and plays the first level with
// their finger: the board is drawn, a tap on the first passenger's head sends it to a slot, taps
// win the level, and the win is still stored after the page is reloaded.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { Chromium } from '../lib/Chromium.js';
import { GamePage } from '../lib/GamePage.js';
import { OutsideNetwork } from '../lib/OutsideNetwork.js';
import { ScreenColours } from '../lib/ScreenColours.js';
import { StaticServer } from '../lib/StaticServer.js';
import { webBuildFolder } from '../lib/WebBuild.js';

const shots = process.env.COASTER_WEB_SHOTS ?? join(webBuildFolder, '../web-shots');
const lowerHalf = { x0: 0, y0: 0.45, x1: 1, y1: 1 };
const upperPart = { x0: 0, y0: 0, x1: 1, y1: 0.4 };
const pastelRed = [245, 115, 115];
// The first level: the exit row's three red passengers, then the row behind it.
const winningTaps = [
  [0, 0], [0, 1], [0, 2],
  [1, 0], [1, 1], [1, 2],
];

const atRest = (s) => s.input?.processInput === true && s.vehicleQueue?.activeVehicleColor;

describe('the first level in the browser', { concurrency: false }, () => {
  let server;
  let browser;
  let game;

  before(async () => {
    await mkdir(shots, { recursive: true });
    server = new StaticServer(webBuildFolder);
    const address = await server.start();
    browser = await Chromium.launch();
    await OutsideNetwork.serve(browser.context, address);
    game = new GamePage(await browser.newPage(), address);
    await game.open();
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test('the page loads without errors and presents frames', async () => {
    await game.waitForSnapshot((s) => s.frame > 30, 'thirty frames');
    const marked = await game.page.evaluate(
      () => performance.getEntriesByName('coaster-first-frame').length,
    );
    assert.equal(marked, 1, 'the first frame is marked once');
    assert.deepEqual(game.console.problems, []);
  });

  test('a new player answers the consent form with a tap on Accept', async () => {
    await game.waitForSnapshot((s) => s.ads?.onScreen?.consentForm === true, 'the consent form');
    await game.screenshot(join(shots, 'consent.png'));
    await game.tapUi('ConsentAccept');
    const answered = await game.waitForSnapshot(
      (s) => s.ads.onScreen.consentForm === false,
      'the form closing',
    );
    assert.equal(answered.prefs.ConsentAnswer, 1);
  });

  test('the screenshot shows the board, its red passengers and the red car', async () => {
    const level = await game.waitForSnapshot(atRest, 'the first car at the platform');
    assert.equal(level.vehicleQueue.activeVehicleColor, 'PastelRed');
    assert.equal(level.board.cells[1].color, 'PastelRed');
    const picture = await ScreenColours.read(game.page, await game.screenshot(join(shots, 'board.png')));
    assert.equal(picture.width, 540);
    assert.equal(picture.height, 960);
    const found = {
      redPassengers: picture.count(pastelRed, 45, lowerHalf),
      redCar: picture.count(pastelRed, 45, upperPart),
      outlines: picture.dark(70, lowerHalf),
      floor: picture.count([245, 245, 245], 20, lowerHalf),
    };
    const least = { redPassengers: 800, redCar: 800, outlines: 300, floor: 5000 };
    for (const [what, minimum] of Object.entries(least)) {
      assert.ok(found[what] >= minimum, `${what}: ${found[what]} pixels, want ${minimum} or more`);
    }
  });

  test('a tap on the first passenger\'s head sends it to a slot', async () => {
    const before = await game.snapshot();
    assert.ok(before.waitingLine.slots.every((slot) => slot === null), 'the slots start empty');
    const beforePicture = await ScreenColours.read(game.page, await game.screenshot());
    await game.tapHead(...winningTaps[0]);
    const sent = await game.waitForSnapshot(
      (s) => s.waitingLine.slots.includes('PastelRed'),
      'the tapped passenger taking a slot',
    );
    assert.equal(sent.board.cells[0].hasPerson, false);
    const afterPicture = await ScreenColours.read(game.page, await game.screenshot(join(shots, 'first-tap.png')));
    const changed = afterPicture.differing(beforePicture, 40);
    assert.ok(changed >= 500, `the walk changed ${changed} pixels, want 500 or more`);
  });

  test('the rest of the taps win the level, a dropped chest is claimed and the reward collected', async () => {
    for (const [row, col] of winningTaps.slice(1)) {
      await game.waitForSnapshot((s) => s.input.processInput, `the board taking the tap on ${row} ${col}`);
      await game.tapHead(row, col);
      await game.waitForSnapshot(
        (s) => s.board.cells.find((c) => c.row === row && c.col === col)?.hasPerson === false,
        `the passenger of ${row} ${col} leaving`,
      );
    }
    // A won level drops a chest about one time in three; its prompt comes before the win panel.
    const ended = await game.waitForSnapshot(
      (s) => s.ui?.winPanel === true || s.chests?.prompt?.claimShown === true,
      'the win panel or the chest prompt',
    );
    if (!ended.ui.winPanel) {
      await game.screenshot(join(shots, 'chest.png'));
      await game.tapUi('ChestPromptClaimButton');
      await game.waitForSnapshot((s) => s.ui?.winPanel === true, 'the win panel after the chest');
    }
    await game.screenshot(join(shots, 'won.png'));
    await game.waitForUi('normalRewardButton');
    await game.tapUi('normalRewardButton');
    const stored = await game.waitForSnapshot((s) => s.prefs?.LevelIndex === 1, 'the win stored');
    assert.equal(stored.prefs.LevelNumber, 1);
    assert.deepEqual(game.console.problems, []);
  });

  test('after a reload the store still has the win', async () => {
    // Each committed write is copied to the browser's database, which outlives the page.
    await game.waitForStored();
    await game.reload();
    const reloaded = await game.waitForSnapshot((s) => s.frame > 10 && s.prefs, 'the reloaded game');
    await game.screenshot(join(shots, 'reloaded.png'));
    assert.equal(reloaded.prefs.LevelIndex, 1, `prefs after the reload: ${JSON.stringify(reloaded.prefs)}`);
    assert.deepEqual(game.console.problems, []);
  });
});
