// The navigation back-end of the web build: the game's navigation module calls
// these through EM_JS (engine/nav/web/WebNav.cpp). It runs the npm port of
// Recast / Detour / DetourCrowd, a second wasm module with its own memory.
// Refs are Detour's 32-bit polygon references; positions are [x, y, z].

export function createNav(core, generators) {
  let mesh = null;
  let query = null;
  let crowd = null;
  let tiles = 0;
  let polys = 0;
  const agents = new Map(); // crowd index -> raw dtCrowdAgent

  const v = (x, y, z) => ({ x, y, z });

  function clear() {
    agents.clear();
    if (crowd) crowd.destroy();
    if (query) query.destroy();
    if (mesh) mesh.destroy();
    crowd = query = mesh = null;
    tiles = polys = 0;
  }

  function countPolys() {
    tiles = 0;
    polys = 0;
    for (let i = 0; i < mesh.getMaxTiles(); ++i) {
      const t = mesh.getTile(i);
      const h = t && t.header();
      if (!h) continue;
      ++tiles;
      polys += h.polyCount();
    }
  }

  return {
    // Settings: [cs, ch, slope, walkableHeight, walkableClimb, walkableRadius, tileCells,
    // agentHeight, agentRadius, agentClimb, maxAgents, maxAgentRadius, maxQueryNodes].
    bake(positions, indices, s) {
      clear();
      const [cs, ch, slope, wh, wc, wr, tileCells, , , , maxAgents, maxAgentRadius, maxNodes] = s;
      // The generator squares the region areas and scales the detail settings by the
      // cell size: these give the native bake's 8x8 / 20x20 cells, 6 cells and 1 cell height.
      const result = generators.generateTiledNavMesh(positions, indices, {
        cs, ch, walkableSlopeAngle: slope, walkableHeight: wh, walkableClimb: wc, walkableRadius: wr,
        maxEdgeLen: Math.trunc(12 / cs), maxSimplificationError: 1.3, minRegionArea: 8, mergeRegionArea: 20,
        maxVertsPerPoly: 6, tileSize: tileCells, borderSize: wr + 3, detailSampleDist: 6, detailSampleMaxError: 1,
      });
      if (!result.success) return `the mesh could not be built (${result.error})`;
      mesh = result.navMesh;
      query = new core.NavMeshQuery(mesh, { maxNodes });
      crowd = new core.Crowd(mesh, { maxAgents, maxAgentRadius });
      // Medium-quality avoidance: good steering for a handful of creatures.
      const oa = crowd.raw.getObstacleAvoidanceParams(0);
      oa.set_velBias(0.5);
      oa.set_adaptiveDivs(5);
      oa.set_adaptiveRings(2);
      oa.set_adaptiveDepth(2);
      crowd.raw.setObstacleAvoidanceParams(0, oa);
      countPolys();
      return '';
    },
    clear,
    has: () => mesh !== null,
    tiles: () => tiles,
    polys: () => polys,

    nearest(p, ext) {
      if (!query) return null;
      const r = query.findNearestPoly(v(...p), { halfExtents: v(...ext) });
      if (!r.success || !r.nearestRef) return null;
      return { ref: r.nearestRef, p: [r.nearestPoint.x, r.nearestPoint.y, r.nearestPoint.z] };
    },
    closest(ref, p) {
      if (!query) return null;
      const r = query.closestPointOnPoly(ref, v(...p));
      if (!r.success) return null;
      return [r.closestPoint.x, r.closestPoint.y, r.closestPoint.z];
    },
    // The middle of a polygon's vertices.
    centre(ref) {
      if (!mesh) return null;
      const r = mesh.getTileAndPolyByRef(ref);
      if (!r.success) return null;
      const n = r.poly.vertCount();
      if (!n) return null;
      const out = [0, 0, 0];
      for (let i = 0; i < n; ++i) {
        const k = r.poly.verts(i) * 3;
        for (let c = 0; c < 3; ++c) out[c] += r.tile.verts(k + c);
      }
      return out.map((x) => x / n);
    },
    path(startRef, endRef, a, b, max) {
      if (!query) return null;
      const r = query.findPath(startRef, endRef, v(...a), v(...b), { maxPathPolys: max });
      if (!r.success) {
        r.polys.destroy();
        return null;
      }
      const out = [];
      for (let i = 0; i < r.polys.size; ++i) out.push(r.polys.get(i));
      r.polys.destroy();
      return out;
    },
    straight(a, b, path, max) {
      if (!query) return [];
      const r = query.findStraightPath(v(...a), v(...b), path, { maxStraightPathPoints: max });
      const out = [];
      for (let i = 0; i < r.straightPathCount * 3; ++i) out.push(r.straightPath.get(i));
      r.straightPath.destroy();
      r.straightPathFlags.destroy();
      r.straightPathRefs.destroy();
      return out;
    },

    // params: [radius, height, maxAcceleration, maxSpeed, collisionQueryRange,
    // pathOptimizationRange, separationWeight, updateFlags].
    add(p, params) {
      if (!crowd) return -1;
      const raw = toParams(params);
      const a = crowd.raw.addAgent(p, raw);
      core.Raw.destroy(raw);
      if (a >= 0) agents.set(a, crowd.raw.getEditableAgent(a));
      return a;
    },
    remove(i) {
      if (!crowd) return;
      crowd.raw.removeAgent(i);
      agents.delete(i);
    },
    update(i, params) {
      if (!crowd) return;
      const raw = toParams(params);
      crowd.raw.updateAgentParameters(i, raw);
      core.Raw.destroy(raw);
    },
    moveTarget(i, ref, p) {
      return crowd ? crowd.raw.requestMoveTarget(i, ref, p) : false;
    },
    resetTarget(i) {
      if (crowd) crowd.raw.resetMoveTarget(i);
    },
    moveVelocity(i, vel) {
      if (crowd) crowd.raw.requestMoveVelocity(i, vel);
    },
    step(dt) {
      if (crowd) crowd.raw.update(dt, undefined);
    },
    // [npos 3, vel 3, dvel 3, targetPos 3, active, state, targetState, targetRef, ncorners,
    //  last corner flags, corners 4 x 3]
    agent(i) {
      const a = agents.get(i) || (crowd && crowd.raw.getAgent(i));
      if (!a) return null;
      const out = [];
      for (const f of ['get_npos', 'get_vel', 'get_dvel', 'get_targetPos']) for (let c = 0; c < 3; ++c) out.push(a[f](c));
      const nc = a.get_ncorners();
      out.push(a.get_active() ? 1 : 0, a.get_state(), a.get_targetState(), a.get_targetRef() >>> 0, nc,
        nc > 0 ? a.get_cornerFlags(nc - 1) : 0);
      for (let k = 0; k < Math.min(nc, 4) * 3; ++k) out.push(a.get_cornerVerts(k));
      return out;
    },
  };

  function toParams(p) {
    const r = new core.Raw.Module.dtCrowdAgentParams();
    r.set_radius(p[0]);
    r.set_height(p[1]);
    r.set_maxAcceleration(p[2]);
    r.set_maxSpeed(p[3]);
    r.set_collisionQueryRange(p[4]);
    r.set_pathOptimizationRange(p[5]);
    r.set_separationWeight(p[6]);
    r.set_updateFlags(p[7]);
    r.set_obstacleAvoidanceType(0);
    r.set_queryFilterType(0);
    return r;
  }
}
